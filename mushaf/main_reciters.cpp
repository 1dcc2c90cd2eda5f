// SPDX-License-Identifier: GPL-3.0-or-later
// The reciter and the spoken translation chosen, what the buttons show of a
// run, and the recording that cannot be played.
#include "mushaf/audio_choices.h"
#include "mushaf/main_window.h"
#include "player/reciters.h"
#include "player/translation_chooser.h"
#include "translation/user_files.h"

namespace velmora {

void TfrmMain::txtReciterChange() {
    state_.ReciterName = txtReciter.Text();
    state_.AudioFileExt = AudioFileExtAfterChoosing(state_.AudioDir, state_.ReciterName, state_.AudioFileExt);
    missingRecordings_ =
        state_.ReciterName.empty()
            ? 0
            : MissingRecordingCount(state_.AudioDir, state_.ReciterName, state_.AudioFileExt);
    ShowReciterHint();
    ShowPlayAvailability();
    MediaChanged();
    if (state_.IsPlaying) recitation_.Recitation().Restart();
}

void TfrmMain::ShowReciterHint() {
    std::string hint = TranslateText("Select reciter");
    if (missingRecordings_ > 0) {
        hint += '\n';
        hint += Filled(TranslateText(kMissingRecordingsHint), {std::to_string(missingRecordings_)});
    }
    txtReciter.set_tooltip_text(hint);
}

void TfrmMain::ShowPlayState(bool playing, bool paused) {
    panel_.ShowPlayState(TranslateText(playing ? "Stop" : "Play"), TranslateText(paused ? "Resume" : "Pause"),
                         playing, paused);
    SetCaption(Play1, TranslateText(playing ? "&Stop" : "&Play"));
    SetCaption(Pause1, TranslateText(paused ? "Res&ume" : "Pa&use"));
    MediaChanged();
}

void TfrmMain::ShowPlayAvailability() {
    const bool reciter = txtReciter.Count() > 0;
    btnPlay.set_sensitive(reciter || state_.IsPlaying);
    Play1.set_sensitive(btnPlay.get_sensitive());
    panel_.ShowGetRecitations(WithoutAccessKeys(TranslateText(kGetRecitationsText)),
                              TranslateText(kNoRecitationsMessage));
    // Over the page it would hide the Mushaf's last lines; here it stands
    // where the missing reciters would be chosen.
    lnkGetRecitations.set_visible(!reciter);
    txtReciter.set_visible(reciter);
}

void TfrmMain::ShowUnplayable(const std::string& path, bool runEnded) {
    unplayableFile_ = path;
    unplayableEndedRun_ = runEnded;
    // The path runs through the reciter's folder, whose name may not be UTF-8.
    page_.ShowNotice(Filled(TranslateText(kUnplayableMessage), {ShownText(path)}),
                     runEnded ? TranslateText(kContinueFromNextAyahText) : std::string());
}

void TfrmMain::HideUnplayable() {
    unplayableFile_.clear();
    unplayableEndedRun_ = false;
    page_.HideNotice();
}

void TfrmMain::RefillAudioFolders() {
    Selector& chooser = frmTranslation->txtTranslation;
    const AudioChoicesNow now{txtReciter.Text(), chooser.ItemText(0), chooser.SelectedIndex(),
                              chooser.Text(),    state_.ReciterName,  !state_.AudioFileExt.empty(),
                              state_.IsPlaying};
    // The choices in force stay offered even while a download fills their folder.
    const AudioChoices choices = RefilledAudioChoices(
        ScanAudioFolder(state_.AudioDir, KeptAudioFolders(now, state_.SoundTranslationName)), now);
    chooser.SetItems(choices.chooserItems);
    if (choices.chooserIndex >= 0) chooser.Select(choices.chooserIndex);
    txtReciter.SetItems(choices.reciters);
    if (choices.reciterIndex >= 0) txtReciter.Select(choices.reciterIndex);
    if (choices.takeUpReciter) txtReciterChange();
}

}  // namespace velmora
