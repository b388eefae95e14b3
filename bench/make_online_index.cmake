# Makes a signed 5,000-mod online index with tools/publish_catalogue.py and lays it out as the
# app's cache would hold it, for the online catalogue's benchmarks and tools/measure_online.sh:
#   OUT/catalogue.pub        the public key (--catalogue-key)
#   OUT/data/cache/          index.json, index.json.sig, index.meta.json (a headless
#                            --data-dir OUT/data reads its cache from there)
# Its add-on and picture URLs point at 127.0.0.1:9, where nothing listens.
#   cmake -DTOOL=tools/publish_catalogue.py -DOUT=DIR -DMODS=5000 -P make_online_index.cmake
set(python /usr/bin/python3)  # Debian's, which has python3-nacl
file(REMOVE_RECURSE ${OUT})
foreach(step
        "keygen;--out;${OUT}"
        "demo;--mods;${MODS};--out;${OUT}/demo"
        "build;--source;${OUT}/demo;--base-url;https://127.0.0.1:9/;--key;${OUT}/catalogue.key;--out;${OUT}/site;--serial;1")
  execute_process(COMMAND ${python} ${TOOL} ${step} RESULT_VARIABLE failed OUTPUT_QUIET)
  if(failed)
    message(FATAL_ERROR "publish_catalogue.py ${step} failed")
  endif()
endforeach()
file(MAKE_DIRECTORY ${OUT}/data/cache)
file(RENAME ${OUT}/site/index.json ${OUT}/data/cache/index.json)
file(RENAME ${OUT}/site/index.json.sig ${OUT}/data/cache/index.json.sig)
file(WRITE ${OUT}/data/cache/index.meta.json "{\"url\": \"\", \"etag\": \"\", \"lastModified\": \"\"}\n")
file(REMOVE_RECURSE ${OUT}/demo ${OUT}/site)
