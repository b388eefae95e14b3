/*
 * Asks glibc to release free heap memory, requesting zero padding.
 */
#include "platform/host/trimmed_heap.h"

#include <malloc.h>

namespace Larkspur::Platform {

void TrimmedHeap::ReturnToSystem() {
    (void)malloc_trim(0);
}

}  // namespace Larkspur::Platform
