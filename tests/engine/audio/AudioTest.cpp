/*
 * Drives audio sources, clips and the listener and checks what AudioBackend reports: voices() for
 * what sounds now, played() for the starts so far. The first fixture works on the recording
 * backend under a virtual clock, so a clip ends only as the test steps the runtime and positions
 * can be compared as exact numbers. The second fixture opens an SDL device through a driver named
 * in the environment. Backend, runtime and listener are global state, so both fixtures switch to
 * recording and reset the runtime before a test, and reset the runtime again after it.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "tests/engine/core/LoggedLines.h"

namespace engine {
namespace {

using Played = AudioBackend::Played;

// A mono tone of the given length at 8 kHz: enough to have a length, small to make.
std::shared_ptr<AudioClip> Tone(const std::string& name, double seconds) {
    // A square wave with a period of 16 samples, 500 Hz at this rate. The length comes from the
    // sample count alone: 0.5 s gives 4000 mono samples, 1.0 s gives 8000.
    const int frequency = 8000;
    std::vector<float> samples(static_cast<size_t>(seconds * frequency));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i % 16 < 8) ? 0.25f : -0.25f;
    return AudioClip::Create(name, std::move(samples), 1, frequency);
}

// Gives a test one speaker object with a source, and two clips of different length, so that a time
// such as 0.6 s lies past the end of `beep` but inside `music`.
class AudioTest : public ::testing::Test {
protected:
    // Recording is chosen before a source exists, so no test of this fixture needs a sound device,
    // and the virtual clock makes time pass only in Advance or Runtime::Step.
    void SetUp() override {
        AudioBackend::UseRecording();
        Runtime::Reset();
        Runtime::UseVirtualClock();
        object = GameObject::Create("Speaker");
        source = object->AddComponent<AudioSource>();
        beep = Tone("beep", 0.5);
        music = Tone("music", 1.0);
    }
    void TearDown() override { Runtime::Reset(); }

    static void Advance(double seconds) {
        // In steps under the frame cap, so real time moves by exactly `seconds`.
        const double step = 0.1;
        // The limit of 1e-9 instead of zero swallows what rounding leaves after repeated
        // subtraction of 0.1, which would otherwise add a needless tiny step. 0.25 s runs as 0.1,
        // 0.1 and about 0.05.
        for (double left = seconds; left > 1e-9; left -= step) {
            Runtime::Step(left < step ? left : step);
        }
    }
    // Returns by value, so a kept result is a snapshot. A test that changes a source must call
    // this again to see the new state.
    static std::vector<AudioBackend::Voice> Voices() { return AudioBackend::voices(); }

    // Created anew for each test and not freed by the fixture: the runtime owns them, so neither
    // pointer may be used after a Runtime::Reset.
    GameObject* object = nullptr;
    AudioSource* source = nullptr;
    std::shared_ptr<AudioClip> beep;
    std::shared_ptr<AudioClip> music;
};

TEST_F(AudioTest, ClipKnowsItsLengthAndRejectsBadFormats) {
    // 16001 samples in two channels make 8000 whole frames and one sample over; 8000 frames at
    // 8000 Hz last 1 s.
    const auto stereo = AudioClip::Create("pair", std::vector<float>(8000 * 2 + 1, 0.0f), 2, 8000);
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(stereo->frameCount(), 8000);  // the odd sample of a broken last frame is dropped
    EXPECT_FLOAT_EQ(stereo->length(), 1.0f);
    EXPECT_EQ(stereo->samples().size(), 16000u);

    // Zero channels or a zero rate would leave the length undefined, so Create must return null,
    // with one warning that names the clip.
    LogCapture log;
    EXPECT_EQ(AudioClip::Create("none", {0.0f}, 0, 8000), nullptr);
    EXPECT_EQ(AudioClip::Create("never", {0.0f}, 1, 0), nullptr);
    EXPECT_EQ(Logged(log, LogLevel::Warning, "none"), 1);
    EXPECT_EQ(Logged(log, LogLevel::Warning, "never"), 1);
}

TEST_F(AudioTest, OneShotsOverlapAndRecordWhenAndHowLoud) {
    // A one-shot's loudness is the source volume times its own scale: 0.8 for the first, 0.8 * 0.5
    // = 0.4 for the second.
    source->SetVolume(0.8f);
    Advance(1.0);
    source->PlayOneShot(beep);
    Advance(0.2);
    source->PlayOneShot(beep, 0.5f);  // the first is still sounding: both play

    const auto& played = AudioBackend::played();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip, "beep");
    EXPECT_NEAR(played[0].time, 1.0, 1e-9);
    EXPECT_NEAR(played[0].volume, 0.8f, 1e-6);
    EXPECT_TRUE(played[0].oneShot);
    EXPECT_FALSE(played[0].loop);
    EXPECT_NEAR(played[1].time, 1.2, 1e-9);
    EXPECT_NEAR(played[1].volume, 0.4f, 1e-6);
    EXPECT_EQ(Voices().size(), 2u);
    EXPECT_FALSE(source->isPlaying()) << "one-shots are not the main voice";

    // The clock is now at 1.6 s. The first voice ran from 1.0 to 1.5; the second began at 1.2, so
    // it stands at 0.4 of its 0.5 s.
    Advance(0.4);  // the first has ended, the second has 0.1 s left
    ASSERT_EQ(Voices().size(), 1u);
    EXPECT_NEAR(Voices()[0].position, 0.4, 1e-6);
    Advance(0.2);
    EXPECT_TRUE(Voices().empty());
    EXPECT_FALSE(beep->converted()) << "recording never makes a device copy";
}

TEST_F(AudioTest, PlayRestartsTheMainVoice) {
    source->SetClip(music);
    source->Play();
    Advance(0.6);
    EXPECT_NEAR(source->time(), 0.6f, 1e-5);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.0f, 1e-6);
    EXPECT_EQ(Voices().size(), 1u) << "the restart replaces the voice, it does not add one";
    ASSERT_EQ(AudioBackend::played().size(), 2u);
    EXPECT_NEAR(AudioBackend::played()[1].time, 0.6, 1e-9);
    // 1.2 s after the first start but 0.6 s into the second. Had the restart kept the old start
    // time, the 1 s clip would be over by now.
    Advance(0.6);
    EXPECT_TRUE(source->isPlaying()) << "its 1 s runs from the restart";
}

TEST_F(AudioTest, NonLoopingClipEndsAfterItsLengthLoopingOneKeepsGoing) {
    // This source starts first, so its entry is played()[0], the one checked for the loop flag at
    // the end.
    auto* other = GameObject::Create("Music")->AddComponent<AudioSource>();
    other->SetClip(beep);
    other->SetLoop(true);
    other->Play();
    source->SetClip(beep);
    source->Play();

    Advance(0.4);
    EXPECT_TRUE(source->isPlaying());
    Advance(0.2);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);

    // 0.4 + 0.2 + 3.1 = 3.7 s in all, which is seven full rounds of 0.5 s and 0.2 s into the
    // eighth.
    Advance(3.1);
    EXPECT_TRUE(other->isPlaying());
    EXPECT_NEAR(other->time(), 0.2f, 1e-4) << "3.7 s into a 0.5 s loop";
    EXPECT_TRUE(AudioBackend::played()[0].loop);
}

TEST_F(AudioTest, SoundsRunOnRealTimeWhileTheGameIsPaused) {
    source->SetClip(beep);
    source->Play();
    // With a time scale of zero the game clock stands at 0 while 0.6 s of real time go by, enough
    // to finish the 0.5 s clip.
    Time::SetTimeScale(0.0f);
    Advance(0.6);
    EXPECT_FLOAT_EQ(Time::time(), 0.0f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PauseKeepsThePlaceAndUnPauseResumes) {
    source->SetClip(beep);
    source->Play();
    Advance(0.2);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    Advance(2.0);  // far past the clip's end: a paused voice does not run out
    EXPECT_NEAR(source->time(), 0.2f, 1e-5);
    ASSERT_EQ(Voices().size(), 1u);
    EXPECT_TRUE(Voices()[0].paused);

    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    // Played time is 0.2 s before the pause and 0.2 s after it, so the 2 s in between must not
    // count. The next 0.2 s would reach 0.6 and so end the clip.
    Advance(0.2);
    EXPECT_NEAR(source->time(), 0.4f, 1e-5);
    Advance(0.2);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(AudioBackend::played().size(), 1u) << "resuming is not a new start";
}

// Two pauses are kept apart here: the source's own and the listener's global one. A voice moves on
// only when neither holds it, and lifting one must not clear the other.
TEST_F(AudioTest, ListenerPauseHoldsEverythingAndKeepsASourcePause) {
    source->SetClip(beep);
    source->Play();
    source->PlayOneShot(music);
    Advance(0.1);
    source->Pause();
    AudioListener::SetPause(true);
    source->UnPause();          // the listener still holds it
    source->PlayOneShot(beep);  // started under the pause: waits for it to end
    Advance(2.0);
    AudioListener::SetPause(false);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.1f, 1e-5);
    // Voices are listed in the order they started: the main voice, the `music` one-shot, then the
    // `beep` one-shot begun under the pause, which has not moved from 0.
    ASSERT_EQ(Voices().size(), 3u);
    EXPECT_NEAR(Voices()[1].position, 0.1, 1e-5) << "the one-shot was held as well";
    EXPECT_NEAR(Voices()[2].position, 0.0, 1e-9);

    // The reverse order of the case above: the source is paused first, and a full round of the
    // global pause must not wake it.
    source->Pause();
    AudioListener::SetPause(true);
    AudioListener::SetPause(false);
    EXPECT_FALSE(source->isPlaying()) << "lifting the global pause keeps the source's own";
}

TEST_F(AudioTest, StopEndsTheMainVoiceOnly) {
    source->SetClip(music);
    source->Play();
    source->PlayOneShot(beep);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(Voices().size(), 1u);
    EXPECT_TRUE(Voices()[0].oneShot);
    source->UnPause();  // nothing to resume after a stop
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, VolumeAndMuteApplyToVoicesAlreadyPlaying) {
    source->SetClip(music);
    source->SetVolume(0.5f);
    source->Play();
    source->PlayOneShot(beep, 0.5f);
    // The one-shot keeps its scale of 0.5, and its loudness is worked out again from the new
    // source volume: 0.5 * 0.5 = 0.25 at the start, 1.0 * 0.5 = 0.5 now.
    source->SetVolume(1.0f);
    auto voices = Voices();
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_FLOAT_EQ(voices[0].volume, 1.0f);
    EXPECT_FLOAT_EQ(voices[1].volume, 0.5f);

    source->SetMute(true);
    for (const auto& v : Voices()) EXPECT_FLOAT_EQ(v.volume, 0.0f);
    EXPECT_TRUE(source->isPlaying()) << "a muted source plays on silently";
    source->SetMute(false);
    // Volumes above 1 are clamped, so 7 is read back as 1 and the main voice plays at 1.
    source->SetVolume(7.0f);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    EXPECT_FLOAT_EQ(Voices()[0].volume, 1.0f);

    const auto& played = AudioBackend::played();
    EXPECT_FLOAT_EQ(played[0].volume, 0.5f) << "the recording keeps the volume at the start";
    EXPECT_FLOAT_EQ(played[1].volume, 0.25f);
}

// A volume of zero must not be taken as a reason to skip the sound: the start is recorded and a
// voice runs its course.
TEST_F(AudioTest, ZeroVolumeStillPlays) {
    source->SetVolume(0.0f);
    source->PlayOneShot(beep);
    ASSERT_EQ(AudioBackend::played().size(), 1u);
    EXPECT_FLOAT_EQ(AudioBackend::played()[0].volume, 0.0f);
    EXPECT_EQ(Voices().size(), 1u);
}

TEST_F(AudioTest, DisablingOrDestroyingTheSourceSilencesIt) {
    // One way to end a source. The lambdas capture nothing, so they convert to plain function
    // pointers, and each takes the argument it needs.
    struct Case {
        const char* what;
        void (*end)(GameObject*, AudioSource*);
    };
    const Case cases[] = {
        {"destroy object", [](GameObject* o, AudioSource*) { Destroy(o); }},
        {"destroy component", [](GameObject*, AudioSource* s) { Destroy(s); }},
        {"deactivate object", [](GameObject* o, AudioSource*) { o->SetActive(false); }},
        {"disable component", [](GameObject*, AudioSource* s) { s->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* o = GameObject::Create("Doomed");
        // Two of the cases destroy the object or the component and two only switch it off, so the
        // loop needs a reference that turns null with the object to know whether cleanup is left
        // to do.
        const ObjectRef alive(o);
        auto* s = o->AddComponent<AudioSource>();
        s->SetClip(music);
        s->SetLoop(true);
        s->Play();
        s->PlayOneShot(beep);
        source->PlayOneShot(music);  // another source's voice must survive
        ASSERT_EQ(Voices().size(), 3u);
        c.end(o, s);
        // Destroy takes effect at the end of a frame, so a step has to pass before the voices are
        // counted.
        Runtime::Step(0.01);
        ASSERT_EQ(Voices().size(), 1u);
        EXPECT_EQ(Voices()[0].clip, "music");
        // The doomed source's main voice also plays `music`, but in a loop. A voice that does not
        // loop proves that the survivor is the other source's one-shot.
        EXPECT_FALSE(Voices()[0].loop);
        // The surviving one-shot would otherwise still sound in the next round and break its count
        // of three voices.
        AudioBackend::StopAll();
        if (GameObject* left = alive.get()) Destroy(left);
        Runtime::Step(0.01);
    }
}

TEST_F(AudioTest, PlayOnAwakePlaysWhenEnabledAndADisabledSourceRefuses) {
    GameObject* holder = GameObject::Create("Holder");
    // The object is switched off before the component is added, so the source has had no chance to
    // play when its clip is set.
    holder->SetActive(false);
    auto* s = holder->AddComponent<AudioSource>();
    s->SetClip(beep);
    LogCapture log;
    s->Play();
    s->PlayOneShot(beep);
    EXPECT_TRUE(AudioBackend::played().empty());
    EXPECT_EQ(Logged(log, LogLevel::Warning, "beep"), 2);  // each refusal names the clip

    holder->SetActive(true);  // plays on being enabled
    EXPECT_TRUE(s->isPlaying());
    ASSERT_EQ(AudioBackend::played().size(), 1u);

    // The same switch from disabled to enabled, now with play on awake off: it must stay silent
    // although a clip is set.
    source->SetPlayOnAwake(false);
    source->SetClip(beep);
    source->SetEnabled(false);
    source->SetEnabled(true);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, ACopyTakesTheSettingsNotTheVoice) {
    source->SetClip(music);
    source->SetLoop(true);
    source->SetVolume(0.3f);
    // With play on awake left on, the copy could start a voice of its own, and the check that it
    // did not inherit one would mean nothing.
    source->SetPlayOnAwake(false);
    source->Play();
    GameObject* copy = Instantiate(object);
    auto* copied = copy->GetComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->clip(), music);
    EXPECT_TRUE(copied->loop());
    EXPECT_FLOAT_EQ(copied->volume(), 0.3f);
    EXPECT_FALSE(copied->isPlaying());
    copied->Stop();  // must not reach the original's voice
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, ChangingTheClipStopsTheMainVoice) {
    source->SetClip(music);
    source->Play();
    source->SetClip(music);
    EXPECT_TRUE(source->isPlaying()) << "the same clip again changes nothing";
    source->SetClip(beep);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, WorldResetStopsEverythingAndForgetsTheRecording) {
    source->SetClip(music);
    source->SetLoop(true);
    source->Play();
    AudioListener::SetVolume(0.2f);
    AudioListener::SetPause(true);
    // An object that outlives scene changes must still lose its voice in a full reset.
    auto* persistent = GameObject::Create("Keeper");
    DontDestroyOnLoad(persistent);
    persistent->AddComponent<AudioSource>()->PlayOneShot(beep);
    Runtime::Reset();
    EXPECT_TRUE(AudioBackend::voices().empty());
    EXPECT_TRUE(AudioBackend::played().empty());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_FALSE(AudioListener::pause());
}

TEST_F(AudioTest, EmptyClipIsRecordedButNeverPlaying) {
    const auto silence = AudioClip::Create("silence", {}, 1, 8000);
    ASSERT_NE(silence, nullptr);
    source->SetClip(silence);
    // A looping voice has no natural end, so this is the harder case: with zero frames even a loop
    // must not count as playing, though its start is still recorded.
    source->SetLoop(true);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(AudioBackend::played().size(), 1u);
}

// ---- the real device ------------------------------------------------------------------------

class AudioDeviceTest : public ::testing::Test {
protected:
    // Starts from recording so that each test decides itself when, and with which driver, a device
    // is opened.
    void SetUp() override {
        AudioBackend::UseRecording();
        Runtime::Reset();
        Runtime::UseVirtualClock();
    }
    // Leaves the device before the world is reset. The environment belongs to the whole process,
    // so the driver name is put back to SDL's silent one; otherwise the unknown name from the test
    // below would reach later tests.
    void TearDown() override {
        AudioBackend::UseRecording();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Runtime::Reset();
    }
};

// SDL cannot start a driver it does not know, so Open must report the failure as one warning and a
// Recording result, and callers can go on playing without a check.
TEST_F(AudioDeviceTest, OpenWithoutADeviceFallsBackToRecording) {
    setenv("SDL_AUDIODRIVER", "no-such-audio-driver", 1);
    LogCapture log;
    EXPECT_EQ(AudioBackend::Open(), AudioBackend::Kind::Recording);
    EXPECT_EQ(AudioBackend::kind(), AudioBackend::Kind::Recording);
    EXPECT_EQ(Logged(log, LogLevel::Warning), 1);

    auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    s->PlayOneShot(Tone("beep", 0.5));
    EXPECT_EQ(AudioBackend::played().size(), 1u) << "sounds go on being recorded";
}

TEST_F(AudioDeviceTest, OpenWithTheDummyDriverNeverFailsAndPlays) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const AudioBackend::Kind kind = AudioBackend::Open();
    EXPECT_EQ(AudioBackend::kind(), kind);
    EXPECT_EQ(AudioBackend::Open(), kind) << "opening again keeps the device";
    if (kind != AudioBackend::Kind::Mixer) GTEST_SKIP() << "no dummy audio here";

    const auto beep = Tone("beep", 0.5);
    // 4410 stereo frames at 44100 Hz, 0.1 s: a rate and channel count unlike the 8 kHz mono tone,
    // so two source formats are converted for the device.
    const auto stereo = AudioClip::Create("stereo", std::vector<float>(2 * 4410, 0.5f), 2, 44100);
    auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    s->SetClip(beep);
    s->SetLoop(true);
    s->Play();
    // Voices on the device are limited, so late one-shots have to take over earlier ones. The
    // looping main voice must not be picked for that.
    for (int i = 0; i < 40; ++i) s->PlayOneShot(stereo, 0.5f);  // more than the device's voices
    EXPECT_TRUE(beep->converted());
    EXPECT_TRUE(stereo->converted());
    EXPECT_TRUE(s->isPlaying()) << "one-shots take over each other's voices, not the music";
    EXPECT_TRUE(AudioBackend::played().empty()) << "the device does not record";
    s->SetVolume(0.5f);
    AudioListener::SetVolume(0.5f);
    AudioListener::SetPause(true);
    AudioListener::SetPause(false);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    s->UnPause();
    Runtime::Step(0.05);
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());

    // Closing switches back to recording. The one entry counted below is the Play that follows,
    // since nothing was recorded while the device was open.
    AudioBackend::Close();
    EXPECT_EQ(AudioBackend::kind(), AudioBackend::Kind::Recording);
    s->Play();  // the clip's device copy is stale now and must not be touched
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(AudioBackend::played().size(), 1u);
}

}  // namespace
}  // namespace engine
