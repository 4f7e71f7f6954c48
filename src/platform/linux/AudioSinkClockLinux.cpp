#include "platform/AudioSinkClock.h"

#include <gst/gst.h>

namespace platform {
namespace {

// Runs for every element added to any bin, on whatever thread adds it. Qt fixes the clock when it
// builds its pipeline and adds the source's elements later, so the pipeline is given back its
// own choice of clock each time something is added to it; GStreamer then picks the audio sink's.
gboolean elementAdded(GSignalInvocationHint*, guint, const GValue* values, gpointer)
{
    auto* bin = static_cast<GstBin*>(g_value_get_object(&values[0]));
    if (GST_IS_PIPELINE(bin) && GST_OBJECT_PARENT(bin) == nullptr &&
        GST_OBJECT_FLAG_IS_SET(bin, GST_PIPELINE_FLAG_FIXED_CLOCK))
        gst_pipeline_auto_clock(GST_PIPELINE(bin));
    return TRUE; // stay installed
}

guint elementAddedSignal() { return g_signal_lookup("element-added", GST_TYPE_BIN); }

} // namespace

AudioSinkClock::AudioSinkClock()
{
    // Qt initialises GStreamer when its backend loads; doing it first does no harm, and the hook
    // must be in place before the first pipeline is built.
    if (!gst_init_check(nullptr, nullptr, nullptr))
        return;
    hook_ = g_signal_add_emission_hook(elementAddedSignal(), 0, elementAdded, nullptr, nullptr);
}

AudioSinkClock::~AudioSinkClock()
{
    if (hook_ != 0)
        g_signal_remove_emission_hook(elementAddedSignal(), hook_);
}

} // namespace platform
