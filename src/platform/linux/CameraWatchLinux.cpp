#include "platform/CameraWatch.h"

#include <gst/gst.h>

namespace platform {

void turnOffCameraWatch()
{
    if (!gst_init_check(nullptr, nullptr, nullptr))
        return;
    // A device monitor takes only the providers ranked above "none": video providers ranked so
    // are left out of every watch, and the sound providers stay as they are.
    GList* providers = gst_device_provider_factory_list_get_device_providers(GST_RANK_NONE);
    for (GList* item = providers; item != nullptr; item = item->next) {
        GstDeviceProviderFactory* provider = GST_DEVICE_PROVIDER_FACTORY(item->data);
        if (gst_device_provider_factory_has_classes(provider, "Video"))
            gst_plugin_feature_set_rank(GST_PLUGIN_FEATURE(provider), GST_RANK_NONE);
    }
    gst_plugin_feature_list_free(providers);
}

} // namespace platform
