// SPDX-License-Identifier: GPL-3.0-or-later
// The lookup every interface text passes through, and the lang.txt it reads.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "corpus/line_list.h"
#include "velmora_version.h"

namespace velmora {

// Design-time texts that are also keys: the windows show these strings until
// a language replaces them, so they are defined here once.
inline constexpr std::string_view kProductTitle = VELMORA_NAME_AND_VERSION;
inline constexpr std::string_view kTranslatorCredit = "Translated by:\r\nthe Velmora translators";
inline constexpr std::string_view kAboutNotice =
    "Free software under the GNU GPL\r\nPages set in Amiri Quran";
// The same notice in a build whose pages are set in the King Fahd Complex's
// font: the first line of kAboutNotice, then kHafsPagesText.
inline constexpr std::string_view kHafsPagesText = "Pages set in KFGQPC HAFS Uthmanic Script";
inline constexpr std::string_view kHafsAboutNotice =
    "Free software under the GNU GPL\r\nPages set in KFGQPC HAFS Uthmanic Script";
// The about window's notice for the font this build sets its pages in.
std::string_view AboutNoticeOfThisBuild();
inline constexpr std::string_view kMainWindowTitle =
    VELMORA_NAME_AND_VERSION " - For all who read and memorise the Quran";

namespace text_lookup_detail {
inline constexpr std::string_view kPairBreak = "\r\n";
constexpr std::string_view FirstOfPair(std::string_view pair) {
    return pair.substr(0, pair.find(kPairBreak));
}
constexpr std::string_view SecondOfPair(std::string_view pair) {
    return pair.substr(pair.find(kPairBreak) + kPairBreak.size());
}
}  // namespace text_lookup_detail

inline constexpr std::size_t kLangLineCount = 66;

// Line k of an English lang.txt. Line 0 is the direction code. For lines 1 to
// 60 and 65 the line's text is also its key; lines 61 and 62 are one text to
// the lookup, kTranslatorCredit, and so are lines 63 and 64, kAboutNotice.
inline constexpr std::array<std::string_view, kLangLineCount> kEnglishLangLines = {
    "ltr",
    "Res&ume",
    "Resume",
    "Pa&use",
    "Pause",
    "&Stop",
    "Stop",
    "&Play",
    "Play",
    "Hide &translation",
    "Show &translation",  // 10
    "Aya Count:",
    "Descent:",
    "Surah ID:",
    "Surah name:",
    "Juz:",
    "Revelation order:",
    "Surah",
    "Juz'",
    "Makki",
    "Madani",  // 20
    "Page:",
    "Select page",
    "Surah:",
    "Select surah",
    "Ayah:",
    "Select ayah",
    "Select juz",
    "Reciter:",
    "Select reciter",
    "Repeat:",  // 30
    "Repeat",
    "Interval:",
    "Interval",
    "No interval",
    "Low",
    "Medium",
    "High",
    "Volume:",
    "Set volume",
    "Set position",  // 40
    "Surah info",
    "Position:",
    "File",
    "View",
    "Language",
    "Tools",
    "Search",
    "Sound translation",
    "Help",
    "About",  // 50
    "Language:",
    "Translation:",
    "Clear",
    "Save",
    kProductTitle,
    "Select Sound translation:",
    "OK",
    "Cancel",
    "None",
    "In the name of Allah",  // 60
    text_lookup_detail::FirstOfPair(kTranslatorCredit),
    text_lookup_detail::SecondOfPair(kTranslatorCredit),
    text_lookup_detail::FirstOfPair(kAboutNotice),
    text_lookup_detail::SecondOfPair(kAboutNotice),
    kMainWindowTitle,
};

// Texts the program gained after the first table, from line 66 on, in the
// order they were added. A lang.txt written before them lacks their lines and
// shows them in English; new texts are appended here, never inserted.
inline constexpr std::string_view kIgnoreLetterFormsText = "Ignore letter forms and marks";
inline constexpr std::string_view kArabicTextScope = "Arabic text";
inline constexpr std::string_view kTranslationScope = "Translation";
// The View menu's full-screen item; a recording that cannot be played; the
// reciter's missing recordings. "%1" stands for what the program puts in.
inline constexpr std::string_view kFullScreenCaption = "&Full screen";
inline constexpr std::string_view kUnplayableMessage = "The recording %1 is missing or cannot be played.";
inline constexpr std::string_view kMissingRecordingsHint = "%1 of the 6236 recordings are missing.";
// The window that fetches recitations; "%1" and "%2" stand for what is filled in.
inline constexpr std::string_view kGetRecitationsText = "Get recitations…";
// The View menu's page size and palette items.
inline constexpr std::string_view kZoomInCaption = "Zoom &in";
inline constexpr std::string_view kZoomOutCaption = "Zoom &out";
inline constexpr std::string_view kActualSizeCaption = "&Actual size";
inline constexpr std::string_view kFitWidthCaption = "Fit &width";
inline constexpr std::string_view kFitHeightCaption = "Fit &height";
inline constexpr std::string_view kNightPaletteCaption = "&Night palette";
// The search window's offer when letter forms and marks kept a search from
// finding anything; "%1" stands for the number of ayahs found without them.
inline constexpr std::string_view kLetterFormsHintText =
    "No ayah has these letters exactly as typed. With letter forms and marks ignored, %1 ayahs have them.";
inline constexpr std::string_view kSearchIgnoringLetterFormsCaption =
    "Search with letter forms and marks ignored";
// The word before the address of the about window's link; the recitation
// styles of the recitations window; the zoom in percent, "%1" the number,
// that the Actual size item shows at any other zoom than 100 %.
inline constexpr std::string_view kUpdateCaption = "Update:";
inline constexpr std::string_view kMurattalStyle = "Murattal";
inline constexpr std::string_view kMujawwadStyle = "Mujawwad";
inline constexpr std::string_view kMuallimStyle = "Muallim";
inline constexpr std::string_view kZoomPercentText = "%1%";
// The File menu's choice to play on past a recording that cannot be played,
// the info bar's offer to go on after one, and the hint of the link that
// stands in for the reciter selector while there is no reciter.
inline constexpr std::string_view kSkipMissingCaption = "S&kip missing recordings";
inline constexpr std::string_view kContinueFromNextAyahText = "Continue from the next ayah";
inline constexpr std::string_view kNoRecitationsMessage =
    "No recitation is installed yet: download one with Get recitations… in the Tools menu.";
// The recitations window's Download button naming what it will fetch, the
// room left where the recordings go, and a size the server was asked about.
inline constexpr std::string_view kDownloadNamedCaption = "Download %1";
inline constexpr std::string_view kFreeSpaceText = "Free space on the disk of the Audio folder: %1 MB";
inline constexpr std::string_view kAboutSizeText = "about %1 MB";
// The View menu's hiding of the text for reciting from memory, its choices
// and the two ways of revealing it.
inline constexpr std::string_view kHideTextCaption = "Hi&de the text";
inline constexpr std::string_view kHideWholePageCaption = "Hide the whole pa&ge";
inline constexpr std::string_view kKeepFirstWordCaption = "&Keep the first word of each ayah";
inline constexpr std::string_view kRevealAfterRecitalCaption = "Reveal each ayah after it is &recited";
inline constexpr std::string_view kRevealNextWordCaption = "Reveal the ne&xt word";
inline constexpr std::string_view kRevealRestOfAyahCaption = "Reveal the rest of the next a&yah";
// What the person keeps (bookmarks/): the menu and its items, the window
// that lists the bookmarks and notes, the note editor, the positions, and the
// messages of the database and of its exchange file; "%1" and "%2" stand for
// what is filled in.
inline constexpr std::string_view kBookmarksMenuCaption = "&Bookmarks";
inline constexpr std::string_view kBookmarkAyahCaption = "&Bookmark this ayah";
inline constexpr std::string_view kNoteAyahCaption = "&Note on this ayah…";
inline constexpr std::string_view kBookmarksWindowCaption = "&Show bookmarks and notes…";
inline constexpr std::string_view kSwitchPositionCaption = "Switch &position";
inline constexpr std::string_view kBookmarksWindowTitle = "Bookmarks and notes";
inline constexpr std::string_view kSortByText = "Sort by:";
inline constexpr std::string_view kMushafOrderText = "Mushaf order";
inline constexpr std::string_view kDateText = "Date";
inline constexpr std::string_view kTagText = "Tag:";
inline constexpr std::string_view kAllTagsText = "All tags";
inline constexpr std::string_view kAyahColumnText = "Ayah";
inline constexpr std::string_view kTagsColumnText = "Tags";
inline constexpr std::string_view kNoteColumnText = "Note";
inline constexpr std::string_view kBookmarkNameText = "Name:";
inline constexpr std::string_view kBookmarkTagsText = "Tags, separated by commas:";
inline constexpr std::string_view kRemoveBookmarkCaption = "Remove bookmark";
inline constexpr std::string_view kExportCaption = "Export…";
inline constexpr std::string_view kImportCaption = "Import…";
inline constexpr std::string_view kNoteTitleText = "Note on %1";
inline constexpr std::string_view kRemoveBookmarkQuestion = "Remove the bookmark of %1?";
inline constexpr std::string_view kRemoveText = "Remove";
inline constexpr std::string_view kPositionInUseText = "Position in use: %1";
inline constexpr std::string_view kExchangeFileKind = "Velmora bookmarks and notes (JSON)";
inline constexpr std::string_view kImportedText = "The bookmarks and notes of %1 were added.";
inline constexpr std::string_view kStoreFullText =
    "There is no room left on the disk for %1: the change was not kept; everything kept before it is safe.";
inline constexpr std::string_view kStoreReadOnlyText =
    "%1 cannot be written: the change was not kept; everything kept before it is safe.";
inline constexpr std::string_view kStoreChangeFailedText =
    "%1 could not be changed (%2): the change was not kept.";
inline constexpr std::string_view kStoreMovedAsideText =
    "%1 could not be read as bookmarks and notes. It was moved to %2 and a new one was started.";
inline constexpr std::string_view kStoreNotMovedText =
    "%1 cannot be read and could not be moved aside: bookmarks and notes made now last only until Velmora "
    "ends.";
inline constexpr std::string_view kStoreReadOnlyOpenText =
    "%1 can be read but not written: the bookmarks and notes are shown, and changes to them cannot be kept.";
inline constexpr std::string_view kStoreNotOpenedText =
    "%1 cannot be opened: bookmarks and notes made now last only until Velmora ends.";
inline constexpr std::string_view kImportNotJsonText =
    "The file cannot be imported: it is not JSON (%1). Nothing was changed.";
inline constexpr std::string_view kImportUnexpectedText =
    "The file cannot be imported: %1 is not as Velmora writes it. Nothing was changed.";
inline constexpr std::string_view kReadingPositionText = "Reading";
inline constexpr std::string_view kMemorisingPositionText = "Memorising";
inline constexpr std::string_view kNoteLabelText = "Note:";
inline constexpr std::string_view kNotesScope = "Notes";
// A range of ayahs to repeat, the wait to recite each ayah back and the
// stop timer: the File menu's items, the panel's line and the range window.
inline constexpr std::string_view kRangeStartsHereCaption = "Range starts &here";
inline constexpr std::string_view kRangeEndsHereCaption = "Range &ends here";
inline constexpr std::string_view kRangeOfPageCaption = "Range of this pa&ge";
inline constexpr std::string_view kRangeOfSurahCaption = "Range of this su&rah";
inline constexpr std::string_view kChooseRangeCaption = "Choose a r&ange…";
inline constexpr std::string_view kClearRangeCaption = "C&lear the range";
inline constexpr std::string_view kReciteBackCaption = "Recite &back";
inline constexpr std::string_view kNoReciteBackCaption = "&No wait to recite back";
inline constexpr std::string_view kAfterAyahCaption = "&After each ayah, as long as it";
inline constexpr std::string_view kAfterAyahLongerCaption = "After each ayah, &1.5 times as long";
inline constexpr std::string_view kAfterAyahTwiceCaption = "After each ayah, &twice as long";
inline constexpr std::string_view kBeforeAyahCaption = "&Before each ayah, as long as it";
inline constexpr std::string_view kBeforeAyahLongerCaption = "Before each ayah, 1.&5 times as long";
inline constexpr std::string_view kBeforeAyahTwiceCaption = "Before each ayah, t&wice as long";
inline constexpr std::string_view kStopTimerCaption = "Stop &timer";
inline constexpr std::string_view kDoNotStopCaption = "&Do not stop";
inline constexpr std::string_view kStopAtSurahEndCaption = "At the end of this &surah";
inline constexpr std::string_view kStopAtPageEndCaption = "At the end of this &page";
inline constexpr std::string_view kStopAfter15Caption = "After &15 minutes";
inline constexpr std::string_view kStopAfter30Caption = "After &30 minutes";
inline constexpr std::string_view kStopAfter60Caption = "After &60 minutes";
inline constexpr std::string_view kRangeTimesText = "Range: %1 – %2, %3 times";
inline constexpr std::string_view kRangeOnceText = "Range: %1 – %2, once";
inline constexpr std::string_view kRangeEndlessText = "Range: %1 – %2, until stopped";
inline constexpr std::string_view kRangeFromLabel = "From:";
inline constexpr std::string_view kRangeToLabel = "To:";
inline constexpr std::string_view kRangeTimesLabel = "Times:";
inline constexpr std::string_view kThisPageCaption = "This &page";
inline constexpr std::string_view kThisSurahCaption = "This &surah";
inline constexpr std::string_view kRangeWindowTitle = "Range of ayahs";
// The File menu's speed of the recitation, "%1" the speed in force ("0.75×");
// its steps slower and faster; the quick choice of the recording's own pace.
inline constexpr std::string_view kSpeedMenuText = "Spee&d: %1";
inline constexpr std::string_view kSlowerCaption = "&Slower";
inline constexpr std::string_view kFasterCaption = "&Faster";
inline constexpr std::string_view kNormalSpeedText = "%1 (normal)";

// Finding one's place: the Edit and Go menus and their items, the hizb
// submenu's items ("%1" the hizb), the panel's line for the marked ayah's
// hizb and quarter, the go-to box, and the page's menu item that names the
// ayah it copies ("%1" its reference).
inline constexpr std::string_view kEditMenuCaption = "&Edit";
inline constexpr std::string_view kCopyAyahCaption = "&Copy ayah";
inline constexpr std::string_view kCopyAyahEndCaption = "Copy with the ayah-end &sign";
inline constexpr std::string_view kGoMenuCaption = "&Go";
inline constexpr std::string_view kGoToCaption = "&Go to…";
inline constexpr std::string_view kNextSurahCaption = "&Next surah";
inline constexpr std::string_view kPreviousSurahCaption = "&Previous surah";
inline constexpr std::string_view kNextJuzCaption = "Next &juz";
inline constexpr std::string_view kPreviousJuzCaption = "Previous j&uz";
inline constexpr std::string_view kNextHizbCaption = "Next &hizb";
inline constexpr std::string_view kPreviousHizbCaption = "Previous h&izb";
inline constexpr std::string_view kNextQuarterCaption = "Next &quarter";
inline constexpr std::string_view kPreviousQuarterCaption = "Previous qu&arter";
inline constexpr std::string_view kHizbMenuCaption = "Hi&zb";
inline constexpr std::string_view kHizbNumberText = "Hizb %1";
inline constexpr std::string_view kHizbPlaceText = "Hizb: %1, quarter %2";
inline constexpr std::string_view kSajdahText = "Sajdah";
inline constexpr std::string_view kGoToTitle = "Go to";
inline constexpr std::string_view kGoToPrompt = "Type 2:255, a surah's name, p 50 or juz 30";
inline constexpr std::string_view kNoSuchPlaceText = "No such ayah, surah or page";
inline constexpr std::string_view kCopyNamedCaption = "Copy %1";
// The File menu's Quit and the Help menu's keyboard shortcuts, whose window
// names the keys of every command and groups the keys that have no menu item
// under "Reading"; the names a screen reader gives the page, its marked ayah
// ("%1" the surah's name, "%2" the ayah), the info bar's close button and the
// search window's results.
inline constexpr std::string_view kQuitCaption = "&Quit";
inline constexpr std::string_view kKeyboardShortcutsCaption = "&Keyboard shortcuts";
inline constexpr std::string_view kReadingKeysText = "Other keys";
inline constexpr std::string_view kNextPageText = "Next page";
inline constexpr std::string_view kPreviousPageText = "Previous page";
inline constexpr std::string_view kNextAyahText = "Next ayah";
inline constexpr std::string_view kPreviousAyahText = "Previous ayah";
inline constexpr std::string_view kLeaveFullScreenText = "Leave full screen";
inline constexpr std::string_view kPlayOrStopText = "Play or stop";
inline constexpr std::string_view kPlayPauseOrResumeText = "Play, pause or resume";
inline constexpr std::string_view kPageNameText = "Page %1";
inline constexpr std::string_view kMarkedAyahText = "Surah %1, ayah %2";
inline constexpr std::string_view kCloseText = "Close";
inline constexpr std::string_view kSearchResultsText = "Search results";

// The File menu's range of the marked ayah's quarter of a hizb.
inline constexpr std::string_view kRangeOfQuarterCaption = "Range of this hi&zb quarter";
// The shortcuts window's name for the key that opens the page's menu.
inline constexpr std::string_view kPageMenuKeyText = "Open the page's menu";
// Marks on the words a memoriser stumbles on: the page menu's items, the
// Bookmarks menu's items and the list of the most-missed words and ayahs
// ("%1, word %2": the ayah's name and the word's number); the reading plan
// window, its portion ("%1" to "%2" pages), its start ("%1" the date), its
// day ("%1" of "%2") and its counts.
inline constexpr std::string_view kMarkMistakeCaption = "Mark a &mistake";
inline constexpr std::string_view kMarkHesitationCaption = "Mark a &hesitation";
inline constexpr std::string_view kClearMarkCaption = "C&lear the mark";
inline constexpr std::string_view kMissedWordsCaption = "Most-&missed words";
inline constexpr std::string_view kReadingPlanCaption = "Reading p&lan";
inline constexpr std::string_view kMissedWordsTitle = "Most-missed words";
inline constexpr std::string_view kMissedWordsTab = "Words";
inline constexpr std::string_view kMissedAyahsTab = "Ayahs";
inline constexpr std::string_view kWordPlaceText = "%1, word %2";
inline constexpr std::string_view kMistakesColumnText = "Mistakes";
inline constexpr std::string_view kHesitationsColumnText = "Hesitations";
inline constexpr std::string_view kWordsMarkedColumnText = "Words marked";
inline constexpr std::string_view kNoMarksText =
    "No word is marked yet: right-click a word on the page to mark it.";
inline constexpr std::string_view kReadingPlanTitle = "Reading plan";
inline constexpr std::string_view kPlanDaysUnitText = "days to finish";
inline constexpr std::string_view kPlanPagesUnitText = "pages a day";
inline constexpr std::string_view kPlanFromText = "from";
inline constexpr std::string_view kStartPlanCaption = "&Start the plan";
inline constexpr std::string_view kStopPlanCaption = "S&top the plan";
inline constexpr std::string_view kNoPlanText = "No plan is followed. Choose one and start it.";
inline constexpr std::string_view kPortionText = "Today's portion: page %1 to page %2";
inline constexpr std::string_view kPlanUpcomingText = "The plan starts on %1, with pages %2 to %3.";
inline constexpr std::string_view kPlanFinishedText = "The khatmah is finished.";
inline constexpr std::string_view kPlanLateText = "The last day is over: pages %1 to %2 are still to read.";
inline constexpr std::string_view kPlanDayText = "Day %1 of %2";
inline constexpr std::string_view kPlanPagesReadText = "%1 of 604 pages read";
inline constexpr std::string_view kPlanDaysDoneText = "Days done: %1, missed: %2";
inline constexpr std::string_view kReadTodayText = "Pages read today: %1";
inline constexpr std::string_view kOpenPortionCaption = "&Open page %1";
inline constexpr std::string_view kPlanDateWrongText = "The start must be a date such as 2027-01-03.";

inline constexpr std::string_view kTwoPagesCaption = "Two &pages";
inline constexpr std::string_view kThisQuarterCaption = "This hizb &quarter";

// clang-format off
// Sized by its entries, so that blocks appended to it need no count.
inline constexpr auto kAddedLangLines = std::to_array<std::string_view>({
    kIgnoreLetterFormsText,  // 66
    kArabicTextScope,
    kTranslationScope,
    kFullScreenCaption,  // 69
    kUnplayableMessage,
    kMissingRecordingsHint,
    kGetRecitationsText,  // 72
    "Name",
    "Style",
    "Bitrate",
    "Size",
    "In your Audio folder",
    "Not downloaded",
    "Complete",
    "%1 of %2 files",
    "Address:",  // 81
    "Folder:",
    "From surah:",
    "To surah:",
    "Download",
    "%1 of %2 files, %3 MB",
    "%1 KB/s, about %2 left",
    "Finished: %1 of %2 files",
    "Cancelled",
    "Paused",  // 90
    "The server could not be reached; check the network connection (%1)",
    "Not found at the address: %1",
    "The server refused %1",
    "%1 arrived incomplete",
    "%1 is not a readable recording",
    "The disk is full; %1 was not saved",
    "The folder cannot be written: %1",
    "Not a web address: %1",
    "Type a web address and a folder name",
    "%1 kbps",
    kZoomInCaption,  // 101
    kZoomOutCaption,
    kActualSizeCaption,
    kFitWidthCaption,
    kFitHeightCaption,
    kNightPaletteCaption,
    kLetterFormsHintText,
    kSearchIgnoringLetterFormsCaption,
    kUpdateCaption,  // 109
    kMurattalStyle,
    kMujawwadStyle,
    kMuallimStyle,
    kZoomPercentText,
    kSkipMissingCaption,  // 114
    kContinueFromNextAyahText,
    kNoRecitationsMessage,
    kDownloadNamedCaption,  // 117
    kFreeSpaceText,
    kAboutSizeText,
    kHideTextCaption,
    kHideWholePageCaption,
    kKeepFirstWordCaption,
    kRevealAfterRecitalCaption,
    kRevealNextWordCaption,
    kRevealRestOfAyahCaption,
    kBookmarksMenuCaption,
    kBookmarkAyahCaption,
    kNoteAyahCaption,
    kBookmarksWindowCaption,
    kSwitchPositionCaption,
    kBookmarksWindowTitle,
    kSortByText,
    kMushafOrderText,
    kDateText,
    kTagText,
    kAllTagsText,
    kAyahColumnText,
    kTagsColumnText,
    kNoteColumnText,
    kBookmarkNameText,
    kBookmarkTagsText,
    kRemoveBookmarkCaption,
    kExportCaption,
    kImportCaption,
    kNoteTitleText,
    kRemoveBookmarkQuestion,
    kRemoveText,
    kPositionInUseText,
    kExchangeFileKind,
    kImportedText,
    kStoreFullText,
    kStoreReadOnlyText,
    kStoreChangeFailedText,
    kStoreMovedAsideText,
    kStoreNotMovedText,
    kStoreReadOnlyOpenText,
    kStoreNotOpenedText,
    kImportNotJsonText,
    kImportUnexpectedText,
    kReadingPositionText,
    kMemorisingPositionText,
    kNoteLabelText,
    kNotesScope,
    kRangeStartsHereCaption,
    kRangeEndsHereCaption,
    kRangeOfPageCaption,
    kRangeOfSurahCaption,
    kChooseRangeCaption,
    kClearRangeCaption,
    kReciteBackCaption,
    kNoReciteBackCaption,
    kAfterAyahCaption,
    kAfterAyahLongerCaption,
    kAfterAyahTwiceCaption,
    kBeforeAyahCaption,
    kBeforeAyahLongerCaption,
    kBeforeAyahTwiceCaption,
    kStopTimerCaption,
    kDoNotStopCaption,
    kStopAtSurahEndCaption,
    kStopAtPageEndCaption,
    kStopAfter15Caption,
    kStopAfter30Caption,
    kStopAfter60Caption,
    kRangeTimesText,
    kRangeOnceText,
    kRangeEndlessText,
    kRangeFromLabel,
    kRangeToLabel,
    kRangeTimesLabel,
    kThisPageCaption,
    kThisSurahCaption,
    kRangeWindowTitle,
    kSpeedMenuText,
    kSlowerCaption,
    kFasterCaption,
    kNormalSpeedText,
    kEditMenuCaption,
    kCopyAyahCaption,
    kCopyAyahEndCaption,
    kGoMenuCaption,
    kGoToCaption,
    kNextSurahCaption,
    kPreviousSurahCaption,
    kNextJuzCaption,
    kPreviousJuzCaption,
    kNextHizbCaption,
    kPreviousHizbCaption,
    kNextQuarterCaption,
    kPreviousQuarterCaption,
    kHizbMenuCaption,
    kHizbNumberText,
    kHizbPlaceText,
    kSajdahText,
    kGoToTitle,
    kGoToPrompt,
    kNoSuchPlaceText,
    kCopyNamedCaption,
    kQuitCaption,
    kKeyboardShortcutsCaption,
    kReadingKeysText,
    kNextPageText,
    kPreviousPageText,
    kNextAyahText,
    kPreviousAyahText,
    kLeaveFullScreenText,
    kPlayOrStopText,
    kPlayPauseOrResumeText,
    kPageNameText,
    kMarkedAyahText,
    kCloseText,
    kSearchResultsText,
    kHafsPagesText,
    kRangeOfQuarterCaption,
    kPageMenuKeyText,
    kMarkMistakeCaption,
    kMarkHesitationCaption,
    kClearMarkCaption,
    kMissedWordsCaption,
    kReadingPlanCaption,
    kMissedWordsTitle,
    kMissedWordsTab,
    kMissedAyahsTab,
    kWordPlaceText,
    kMistakesColumnText,
    kHesitationsColumnText,
    kWordsMarkedColumnText,
    kNoMarksText,
    kReadingPlanTitle,
    kPlanDaysUnitText,
    kPlanPagesUnitText,
    kPlanFromText,
    kStartPlanCaption,
    kStopPlanCaption,
    kNoPlanText,
    kPortionText,
    kPlanUpcomingText,
    kPlanFinishedText,
    kPlanLateText,
    kPlanDayText,
    kPlanPagesReadText,
    kPlanDaysDoneText,
    kReadTodayText,
    kOpenPortionCaption,
    kPlanDateWrongText,
    kTwoPagesCaption,
    kThisQuarterCaption,
});
// clang-format on

// The lines of a lang.txt that translates every text of the program.
inline constexpr std::size_t kShippedLangLineCount = kLangLineCount + kAddedLangLines.size();

// Line k of an English lang.txt, from either table.
constexpr std::string_view EnglishLangLine(std::size_t k) {
    return k < kLangLineCount ? kEnglishLangLines[k] : kAddedLangLines[k - kLangLineCount];
}

// The line of the Tools menu's item that opens the recitations window.
inline constexpr std::size_t kGetRecitationsLine = 72;
static_assert(EnglishLangLine(kGetRecitationsLine) == kGetRecitationsText);

// The menus' captions as designed, with their access keys ("&" before the
// letter). The English lang.txt carries them in place of their keys, so that
// applying a language keeps Alt+F and the others.
struct MenuCaption {
    std::size_t line;
    std::string_view caption;
};
inline constexpr std::size_t kFileMenuLine = 43;
inline constexpr std::size_t kViewMenuLine = 44;
inline constexpr std::size_t kLanguageMenuLine = 45;
inline constexpr std::size_t kToolsMenuLine = 46;
inline constexpr std::size_t kSearchMenuLine = 47;
inline constexpr std::size_t kSoundTranslationMenuLine = 48;
inline constexpr std::size_t kHelpMenuLine = 49;
inline constexpr std::size_t kAboutMenuLine = 50;
inline constexpr std::array<MenuCaption, 9> kEnglishMenuCaptions = {{
    {kFileMenuLine, "&File"},
    {kViewMenuLine, "&View"},
    {kLanguageMenuLine, "&Language"},
    {kToolsMenuLine, "&Tools"},
    {kSearchMenuLine, "&Search"},
    {kSoundTranslationMenuLine, "S&ound translation"},
    {kHelpMenuLine, "&Help"},
    {kAboutMenuLine, "&About"},
    {kGetRecitationsLine, "&Get recitations…"},
}};

// Line k of the English lang.txt the program ships: the key table's text, or
// for a menu the designed caption with its access key.
constexpr std::string_view EnglishShippedLine(std::size_t k) {
    for (const MenuCaption& menu : kEnglishMenuCaptions) {
        if (menu.line == k) return menu.caption;
    }
    return EnglishLangLine(k);
}

// A caption without its access-key markers, for places that show no access
// key (window titles, buttons): each "&" goes, "&&" stays as one "&".
std::string WithoutAccessKeys(std::string_view caption);

// A translated text with the values in place of its "%1", "%2", ... marks;
// a mark without a value, and any other "%", stays as it is.
std::string Filled(std::string_view text, std::initializer_list<std::string_view> values);

// The part of text from the 1-based byte position to its end; a position
// below 1 gives the whole text, one past the end an empty one.
std::string CopyFrom(std::string_view text, int position);

// The interface language in force and its texts.
class InterfaceTexts {
public:
    // Reads languageDir + name + "/lang.txt" (a "/" is added after languageDir
    // when it lacks one). On success name becomes the current language and its
    // lines the texts; returns nothing. On failure returns a message naming the
    // file and the reason, and the language in force stays as it was. A file
    // that is not UTF-8 is repaired for display (see ShownText).
    [[nodiscard]] std::optional<std::string> LoadLanguage(std::string_view languageDir,
                                                          std::string_view name);

    // Whether the lang.txt last loaded was UTF-8 as it stood.
    bool LoadedFileWasUtf8() const { return loadedFileWasUtf8_; }

    // The text to show for an English interface text. Keys are compared byte
    // for byte; a text that is no key, and every text before the first load,
    // comes back unchanged. An empty line gives the English text, except for
    // the two joined pairs. Lines missing at the end of a short lang.txt read
    // as empty.
    std::string TranslateText(std::string_view text) const;

    // Empty before the first successful load.
    const std::string& CurrentLanguage() const { return currentLanguage_; }

    bool HasLanguage() const { return lines_.has_value(); }

private:
    std::string Line(std::size_t index) const;

    std::string currentLanguage_;
    std::optional<LineList> lines_;
    bool loadedFileWasUtf8_ = true;
};

}  // namespace velmora
