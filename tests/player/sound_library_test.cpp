// SPDX-License-Identifier: GPL-3.0-or-later
// The sound module as the program reaches it: opened by name on first use,
// playing a real recording into a silent sink, and a clear reason instead of a
// crash when it is missing or not the module it should be.
#include "player/sound_library.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "player/playback.h"
#include "polling.h"
#include "recordings.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The tests take the sound module from loading to playback. One opens the real module, checks two
// files and plays a tone through AudioOutput; one gives LoadSoundLibrary folder lists that must
// fail with a telling problem; one gives MakeLibraryAudio an opener that returns null. The playing
// test depends on its order: the output variable, Init, the stream's calls, FreeStream, then Free.
// kFailed has all 64 bits set and is the failure value expected from the calls that return a byte
// count.
constexpr std::uint64_t kFailed = ~std::uint64_t{0};

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(SoundModule, PlaysAndChecksARealRecordingThroughTheProgramsPath) {
    const fs::path folder = test::FreshTestFolder();
    const fs::path tone = folder / "001001.mp3";
    test::MakeToneMp3(tone, {.seconds = 1.0});
    WriteText(folder / "page.mp3", "<html><body>Not here</body></html>");

    std::string problem;
    const SoundLibrary* sound = OpenSoundLibrary(problem);
    ASSERT_NE(sound, nullptr) << problem;
    // The same pointer has to come back, since the AudioOutput made below opens the library again
    // through this function and must share the output that Init starts.
    EXPECT_EQ(OpenSoundLibrary(problem), sound) << "opened once";

    // The recording check of a download.
    EXPECT_EQ(CheckRecordingThroughModule(tone.string(), problem), RecordingVerdict::Good) << problem;
    // The name ends in .mp3 but the content is HTML, so the verdict has to come from the bytes and
    // not from the extension.
    EXPECT_EQ(CheckRecordingThroughModule((folder / "page.mp3").string(), problem),
              RecordingVerdict::Unreadable);

    // The window's start of the output, then the player's calls.
    g_setenv(kAudioOutputVariable, "fakesink sync=true", TRUE);
    // The sink set above has sync=true, so it consumes samples at clock speed; without that the
    // one-second tone could be swallowed at once and the wait below would prove nothing about real
    // time.
    ASSERT_NE(sound->Init(-1, 44100, 0, nullptr, nullptr), 0) << "code " << SoundErrorCode();
    EXPECT_EQ(SoundErrorCode(), BASS_OK);
    const std::unique_ptr<AudioOutput> audio = MakeLibraryAudio(OpenSoundLibrary);
    const std::uint32_t stream = audio->CreateStream(tone.string());
    ASSERT_NE(stream, 0u) << "code " << SoundErrorCode();
    // The length is in bytes of 16-bit stereo at 44100 Hz, four bytes a frame, so one second is
    // about 176400. MP3 encoding can pad the tone, so the exact figure comes from decoding the
    // file separately.
    EXPECT_EQ(audio->Length(stream), test::DecodedBytesAt44100Stereo(tone));
    audio->SetVolume(stream, 0.5f);
    audio->Play(stream);
    ASSERT_TRUE(audio->SetPosition(stream, audio->SecondsToBytes(stream, 0.0)));
    // Positions are bytes and are turned into seconds by the stream: 0.2 s is 35280 bytes. The
    // wait ends as soon as that is reached, or fails after 2 s.
    EXPECT_TRUE(WaitFor([&] { return audio->BytesToSeconds(stream, audio->Position(stream)) >= 0.2; }, 2s))
        << "the recording plays in real time";
    audio->FreeStream(stream);
    EXPECT_EQ(audio->Position(stream), kFailed);
    // This reads the code left by the Position call on the freed stream, so no other sound call
    // may come between the two.
    EXPECT_EQ(SoundErrorCode(), BASS_ERROR_HANDLE);
    EXPECT_NE(sound->Free(), 0);
    // The environment belongs to the whole process, so the variable is removed for the tests that
    // run after this one.
    g_unsetenv(kAudioOutputVariable);
}

TEST(SoundModule, AMissingOrWrongModuleGivesAReason) {
    const fs::path folder = test::FreshTestFolder();
    const fs::path empty = folder / "empty";
    const fs::path notLibrary = folder / "not-a-library";
    fs::create_directories(empty);
    fs::create_directories(notLibrary);
    WriteText(notLibrary / kSoundModuleName, "not a library");
    struct Case {
        const char* what;
        std::vector<std::string> folders;
        std::string reason;  // a part of the problem
    };
    const std::string name(kSoundModuleName);
    // With no folders the problem must still name the module. The third case lists another folder
    // after the broken file, and the problem must name the broken file all the same. In the fourth
    // the empty folder does not end the search: the reason comes from the folder after it.
    for (const Case& c : std::initializer_list<Case>{
             {"no folder", {}, name},
             {"no module in the folder", {empty.string()}, empty.string()},
             {"a file of its name that is no library",
              {notLibrary.string(), VELMORA_SOUND_TEST_FOREIGN_MODULE},
              (notLibrary / kSoundModuleName).string()},
             {"a library without the functions",
              {empty.string(), VELMORA_SOUND_TEST_FOREIGN_MODULE},
              "has no BASS_Init"},
         }) {
        std::string problem;
        EXPECT_FALSE(LoadSoundLibrary(c.folders, problem)) << c.what;
        EXPECT_NE(problem.find(c.reason), std::string::npos) << c.what << ": " << problem;
    }
}

// Without a module the player's calls fail as they do before a successful
// BASS_Init.
int timesAsked = 0;
// Takes the place of OpenSoundLibrary and counts its calls, which shows both when the player first
// asks for the library and whether it asks again.
const SoundLibrary* NoModule(std::string& problem) {
    ++timesAsked;
    problem = "missing";
    return nullptr;
}

TEST(SoundModule, WithoutTheModuleThePlayersCallsFail) {
    const std::unique_ptr<AudioOutput> audio = MakeLibraryAudio(NoModule);
    EXPECT_EQ(timesAsked, 0) << "nothing is opened before the first call";
    audio->Start();
    audio->Pause();
    audio->Stop();
    // A stream handle fails as 0, the byte counts below as kFailed and a time as a negative
    // number, so a caller has to test each result in its own way.
    EXPECT_EQ(audio->CreateStream("001001.mp3"), 0u);
    audio->Play(1);
    audio->SetVolume(1, 0.5f);
    EXPECT_FALSE(audio->SetPosition(1, 0));
    EXPECT_EQ(audio->SecondsToBytes(1, 0.0), kFailed);
    EXPECT_LT(audio->BytesToSeconds(1, 4), 0);
    EXPECT_EQ(audio->Position(1), kFailed);
    EXPECT_EQ(audio->Length(1), kFailed);
    audio->FreeStream(1);
    // Twelve calls were made after the opener failed, so the failure has to be remembered and not
    // tried again on each call.
    EXPECT_EQ(timesAsked, 1) << "asked once";
}

}  // namespace
}  // namespace velmora
