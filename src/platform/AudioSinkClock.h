#pragma once

namespace platform {

// While one lives, every media pipeline of this process takes its clock from its audio sink, the
// sound card, as GStreamer's own players do. Qt's GStreamer backend pins its player's pipeline to
// the system clock instead; the audio sink then keeps pulling its sound card into line with that
// clock by dropping or repeating bits of sound, and each correction is heard as a click, several
// times in the first seconds of a melody when the machine is busy. Where the media backend is not
// GStreamer it does nothing.
class AudioSinkClock {
public:
    AudioSinkClock();
    ~AudioSinkClock();
    AudioSinkClock(const AudioSinkClock&) = delete;
    AudioSinkClock& operator=(const AudioSinkClock&) = delete;

private:
    unsigned long hook_ = 0;
};

} // namespace platform
