#include "platform/desktop/default_application.h"

#include "platform/desktop/addon_file_types.h"

namespace Larkspur::Platform::Desktop {

AppInfoPointer DefaultApplicationFor(const std::string& mimeType) {
    AppInfoPointer chosen(g_app_info_get_default_for_type(mimeType.c_str(), FALSE));
    // GIO's default may be one for a parent type (should a package declare the add-ons zip
    // files); only the applications that name the type itself count.
    GList* claiming = g_app_info_get_recommended_for_type(mimeType.c_str());
    GAppInfo* pick = nullptr;
    for (GList* item = claiming; item != nullptr; item = item->next) {
        auto* app = static_cast<GAppInfo*>(item->data);
        if (pick == nullptr || (chosen && g_app_info_equal(app, chosen.get()))) {
            pick = app;
        }
    }
    AppInfoPointer result(pick != nullptr ? static_cast<GAppInfo*>(g_object_ref(pick)) : nullptr);
    g_list_free_full(claiming, g_object_unref);
    return result;
}

bool GameRegisteredForAddons() {
    for (const AddonFileType& type : AddonFileTypes) {
        if (!DefaultApplicationFor(std::string(type.mimeType))) {
            return false;
        }
    }
    return true;
}

}  // namespace Larkspur::Platform::Desktop
