// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference_tables.h"

#include <cassert>
#include <charconv>
#include <string_view>

namespace velmora {
namespace {

// Reads leading digits only; text that starts with none gives 0.
int ToInt(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Item i holds i + 1 as text; a last below 1 gives an empty list.
std::vector<std::string> NumberItems(int last) {
    std::vector<std::string> items;
    for (int i = 1; i <= last; ++i) items.push_back(std::to_string(i));
    return items;
}

// Both ends belong to the juz.
struct JuzRange {
    int firstSurah, firstAyah, lastSurah, lastAyah;
};

// "S1:A1-S2:A2"
JuzRange ParseJuzRange(std::string_view item) {
    // Each search starts at the mark found before it, so the second colon is not mistaken for the
    // first. In "2:142-2:252" the marks are at 1, 5 and 7, which cuts out "2", "142", "2" and
    // "252". Nothing checks that the marks are there, so an item must have all three.
    const size_t colon1 = item.find(':');
    const size_t dash = item.find('-', colon1);
    const size_t colon2 = item.find(':', dash);
    return {ToInt(item.substr(0, colon1)), ToInt(item.substr(colon1 + 1, dash - colon1 - 1)),
            ToInt(item.substr(dash + 1, colon2 - dash - 1)), ToInt(item.substr(colon2 + 1))};
}

}  // namespace

// Surah n is at index n - 1, as in the other lists by surah. The list is built on the first call
// and lives until the program ends, so the reference may be kept. SurahName cuts each item at its
// "- ", so a new spelling must keep that mark after the number.
const std::vector<std::string>& SurahItems() {
    static const std::vector<std::string> items = {
        "1- Al-Fatiha",     "2- Al-Baqara",     "3- Al Imran",       "4- An-Nisa",
        "5- Al-Ma'ida",     "6- Al-An'am",      "7- Al-A'raf",       "8- Al-Anfal",
        "9- At-Tawba",      "10- Yunus",        "11- Hud",           "12- Yusuf",
        "13- Ar-Ra'd",      "14- Ibrahim",      "15- Al-Hijr",       "16- An-Nahl",
        "17- Al-Isra",      "18- Al-Kahf",      "19- Maryam",        "20- Ta-Ha",
        "21- Al-Anbiya",    "22- Al-Hajj",      "23- Al-Mu’minoon",  "24- An-Nur",
        "25- Al-Furqan",    "26- Ash-Shu'ara",  "27- An-Naml",       "28- Al-Qasas",
        "29- Al-Ankabut",   "30- Ar-Rum",       "31- Luqman",        "32- As-Sajda",
        "33- Al-Ahzab",     "34- Saba",         "35- Fatir",         "36- Ya Sin",
        "37- As-Saaffat",   "38- Sad",          "39- Az-Zumar",      "40- Ghafir",
        "41- Fussilat",     "42- Ash-Shura",    "43- Az-Zukhruf",    "44- Ad-Dukhan",
        "45- Al-Jathiya",   "46- Al-Ahqaf",     "47- Muhammad",      "48- Al-Fath",
        "49- Al-Hujurat",   "50- Qaf",          "51- Adh-Dhariyat",  "52- At-Tur",
        "53- An-Najm",      "54- Al-Qamar",     "55- Ar-Rahman",     "56- Al-Waqi'a",
        "57- Al-Hadid",     "58- Al-Mujadila",  "59- Al-Hashr",      "60- Al-Mumtahina",
        "61- As-Saff",      "62- Al-Jumuah",    "63- Al-Munafiqun",  "64- At-Taghabun",
        "65- At-Talaq",     "66- At-Tahrim",    "67- Al-Mulk",       "68- Al-Qalam",
        "69- Al-Haaqqa",    "70- Al-Maarij",    "71- Nuh",           "72- Al-Jinn",
        "73- Al-Muzzammil", "74- Al-Muddathir", "75- Al-Qiyama",     "76- Al-Insan (al-Dahr)",
        "77- Al-Mursalat",  "78- An-Naba",      "79- An-Naziat",     "80- Abasa",
        "81- At-Takwir",    "82- Al-Infitar",   "83- Al-Mutaffifin", "84- Al-Inshiqaq",
        "85- Al-Burooj",    "86- At-Tariq",     "87- Al-'Ala",       "88- Al-Ghashiya",
        "89- Al-Fajr",      "90- Al-Balad",     "91- Ash-Shams",     "92- Al-Lail",
        "93- Ad-Dhuha",     "94- Al-Inshirah",  "95- At-Tin",        "96- Al-Alaq",
        "97- Al-Qadr",      "98- Al-Bayyina",   "99- Az-Zalzala",    "100- Al-Adiyat",
        "101- Al-Qaria",    "102- At-Takathur", "103- Al-Asr",       "104- Al-Humaza",
        "105- Al-Fil",      "106- Quraysh",     "107- Al-Ma'un",     "108- Al-Kawthar",
        "109- Al-Kafirun",  "110- An-Nasr",     "111- Al-Masadd",    "112- Al-Ikhlas",
        "113- Al-Falaq",    "114- Al-Nas",
    };
    return items;
}

// Ayah counts by surah, held as text; SurahAyahCountOf turns them into numbers. The juz ranges
// rely on the same counts: surah 14 has 52 ayahs, so the range ending at 14:52 is followed by one
// starting at 15:1.
const std::vector<std::string>& MaxAyahItems() {
    static const std::vector<std::string> items = {
        "7",   "286", "200", "176", "120", "165", "206", "75",  "129", "109", "123", "111", "43", "52", "99",
        "128", "111", "110", "98",  "135", "112", "78",  "118", "64",  "77",  "227", "93",  "88", "69", "60",
        "34",  "30",  "73",  "54",  "45",  "83",  "182", "88",  "75",  "85",  "54",  "53",  "89", "59", "37",
        "35",  "38",  "29",  "18",  "45",  "60",  "49",  "62",  "55",  "78",  "96",  "29",  "22", "24", "13",
        "14",  "11",  "11",  "18",  "12",  "12",  "30",  "52",  "52",  "44",  "28",  "28",  "20", "56", "40",
        "31",  "50",  "40",  "46",  "42",  "29",  "19",  "36",  "25",  "22",  "17",  "19",  "26", "30", "20",
        "15",  "21",  "11",  "8",   "8",   "19",  "5",   "8",   "8",   "11",  "11",  "8",   "3",  "9",  "5",
        "4",   "7",   "3",   "6",   "3",   "5",   "4",   "5",   "6",
    };
    return items;
}

// By surah, like SurahItems: index 0 is surah 1, "Makki", and index 1 is surah 2, "Madani".
const std::vector<std::string>& DescentItems() {
    static const std::vector<std::string> items = {
        "Makki",  "Madani", "Madani", "Madani", "Madani", "Makki",  "Makki",  "Madani", "Madani", "Makki",
        "Makki",  "Makki",  "Madani", "Makki",  "Makki",  "Makki",  "Makki",  "Makki",  "Makki",  "Makki",
        "Makki",  "Madani", "Makki",  "Madani", "Makki",  "Makki",  "Makki",  "Makki",  "Makki",  "Makki",
        "Makki",  "Makki",  "Madani", "Makki",  "Makki",  "Makki",  "Makki",  "Makki",  "Makki",  "Makki",
        "Makki",  "Makki",  "Makki",  "Makki",  "Makki",  "Makki",  "Madani", "Madani", "Madani", "Makki",
        "Makki",  "Makki",  "Makki",  "Makki",  "Madani", "Makki",  "Madani", "Madani", "Madani", "Madani",
        "Madani", "Madani", "Madani", "Madani", "Madani", "Madani", "Makki",  "Makki",  "Makki",  "Makki",
        "Makki",  "Makki",  "Makki",  "Makki",  "Makki",  "Madani", "Makki",  "Makki",  "Makki",  "Makki",
        "Makki",  "Makki",  "Makki",  "Makki",  "Makki",  "Makki",  "Makki",  "Makki",  "Makki",  "Makki",
        "Makki",  "Makki",  "Makki",  "Makki",  "Makki",  "Makki",  "Makki",  "Madani", "Madani", "Makki",
        "Makki",  "Makki",  "Makki",  "Makki",  "Makki",  "Makki",  "Makki",  "Makki",  "Makki",  "Madani",
        "Makki",  "Makki",  "Makki",  "Makki",
    };
    return items;
}

// The value is the surah's place in the order of revelation, and the index is its place in the
// book. Index 95, surah 96, holds "1", while surah 1 holds "5".
const std::vector<std::string>& RevelationItems() {
    static const std::vector<std::string> items = {
        "5",   "87",  "89",  "92",  "112", "55",  "39",  "88",  "113", "51", "52", "53", "96",  "72",  "54",
        "70",  "50",  "69",  "44",  "45",  "73",  "103", "74",  "102", "42", "47", "48", "49",  "85",  "84",
        "57",  "75",  "90",  "58",  "43",  "41",  "56",  "38",  "59",  "60", "61", "62", "63",  "64",  "65",
        "66",  "95",  "111", "106", "34",  "67",  "76",  "23",  "37",  "97", "46", "94", "105", "101", "91",
        "109", "110", "104", "108", "99",  "107", "77",  "2",   "78",  "79", "71", "40", "3",   "4",   "31",
        "98",  "33",  "80",  "81",  "24",  "7",   "82",  "86",  "83",  "27", "36", "8",  "68",  "10",  "35",
        "26",  "9",   "11",  "12",  "28",  "1",   "25",  "100", "93",  "14", "30", "16", "13",  "32",  "19",
        "29",  "17",  "15",  "18",  "114", "6",   "22",  "20",  "21",
    };
    return items;
}

// Not to be confused with JuzsItems: this list goes by surah and names each juz the surah reaches
// into. Surah 2 has "1, 2, 3" because in JuzsItems juz 1 ends at 2:141, juz 2 lies wholly within
// the surah and juz 3 starts at 2:253. A change to either list has to be matched in the other.
const std::vector<std::string>& JuzzItems() {
    static const std::vector<std::string> items = {
        "1",      "1, 2, 3", "3, 4",   "4, 5, 6", "6, 7",   "7, 8",   "8, 9",   "9, 10",  "10, 11", "11",
        "11, 12", "12, 13",  "13",     "13",      "14",     "14",     "15",     "15, 16", "16",     "16",
        "17",     "17",      "18",     "18",      "18, 19", "19",     "19, 20", "20",     "20, 21", "21",
        "21",     "21",      "21, 22", "22",      "22",     "22, 23", "23",     "23",     "23, 24", "24",
        "24, 25", "25",      "25",     "25",      "25",     "26",     "26",     "26",     "26",     "26",
        "26, 27", "27",      "27",     "27",      "27",     "27",     "27",     "28",     "28",     "28",
        "28",     "28",      "28",     "28",      "28",     "28",     "29",     "29",     "29",     "29",
        "29",     "29",      "29",     "29",      "29",     "29",     "29",     "30",     "30",     "30",
        "30",     "30",      "30",     "30",      "30",     "30",     "30",     "30",     "30",     "30",
        "30",     "30",      "30",     "30",      "30",     "30",     "30",     "30",     "30",     "30",
        "30",     "30",      "30",     "30",      "30",     "30",     "30",     "30",     "30",     "30",
        "30",     "30",      "30",     "30",
    };
    return items;
}

// This list goes by juz, with juz n at index n - 1. Each range starts at the ayah right after the
// end of the one before, as 2:142 follows 2:141; JuzOfAyah needs this, since it does not test
// every lower bound. ParseJuzRange reads the items, so their form must stay "S:A-S:A" without
// spaces.
const std::vector<std::string>& JuzsItems() {
    static const std::vector<std::string> items = {
        "1:1-2:141",   "2:142-2:252", "2:253-3:92",  "3:93-4:23",    "4:24-4:147",  "4:148-5:81",
        "5:82-6:110",  "6:111-7:87",  "7:88-8:40",   "8:41-9:92",    "9:93-11:5",   "11:6-12:52",
        "12:53-14:52", "15:1-16:128", "17:1-18:74",  "18:75-20:135", "21:1-22:78",  "23:1-25:20",
        "25:21-27:55", "27:56-29:45", "29:46-33:30", "33:31-36:27",  "36:28-39:31", "39:32-41:46",
        "41:47-45:37", "46:1-51:30",  "51:31-57:29", "58:1-66:12",   "67:1-77:50",  "78:1-114:6",
    };
    return items;
}

// Page n is at index n - 1, as text.
const std::vector<std::string>& PageItems() {
    static const std::vector<std::string> items = NumberItems(604);
    return items;
}

// Only the numbers as text; the ayahs each juz covers are in JuzsItems.
const std::vector<std::string>& JuzItems() {
    static const std::vector<std::string> items = NumberItems(kJuzCount);
    return items;
}

const std::vector<std::string>& RepeatItems() {
    // The lambda runs once, on the first call, which lets the list be const although its last item
    // is appended. Indexes 0 to 19 hold "1" to "20"; index 20 holds the sign for endless, which is
    // no number and would read as 0 in ToInt.
    static const std::vector<std::string> items = [] {
        std::vector<std::string> list = NumberItems(20);
        list.push_back("∞");
        return list;
    }();
    return items;
}

const std::vector<std::string>& IntervalItems() {
    static const std::vector<std::string> items = {"No interval", "Low", "Medium", "High"};
    return items;
}

int SurahAyahCountOf(int surah) {
    // The index below is not checked, and a build with NDEBUG drops this assert, so the caller
    // must keep to the range. Surah 2 reads index 1, "286", and gives 286.
    assert(surah >= 1 && surah <= kSurahCount);
    return ToInt(MaxAyahItems()[surah - 1]);
}

std::string SurahName(const std::vector<std::string>& surahItems, int n) {
    // The list comes from the caller and may be shorter than the number of surahs, so its own size
    // is tested too. A number outside either bound gives an empty name.
    if (n < 1 || n > kSurahCount || n > static_cast<int>(surahItems.size())) return {};
    const std::string& item = surahItems[n - 1];
    // The space in the mark keeps hyphens within names whole: "2- Al-Baqara" is cut at position 1
    // and leaves "Al-Baqara". An item without the mark gives an empty name.
    const size_t dash = item.find("- ");
    return dash == std::string::npos ? std::string() : item.substr(dash + 2);
}

// Tries the ranges in order and returns the first that fits. It does not check that the ayah
// exists: 2:300 passes the ends of juz 1 and 2 and is given juz 3, because it comes after 2:253.
int JuzOfAyah(int surah, int ayah) {
    for (int juz = 1; juz <= kJuzCount; ++juz) {
        const JuzRange range = ParseJuzRange(JuzsItems()[juz - 1]);
        if (surah < range.firstSurah || surah > range.lastSurah) continue;
        // The last surah is tested before the first because a range may start and end in the same
        // one, and then only the upper end needs testing: anything before the range was caught by
        // an earlier juz. For 2:142, juz 1 fails as 142 is above 141, and juz 2 fits as 142 is not
        // above 252.
        if (surah == range.lastSurah) {
            if (ayah <= range.lastAyah) return juz;
        } else if (surah == range.firstSurah) {
            // Reached only when the range runs on into a later surah, so there is no upper end to
            // test. 3:93 fails juz 3, which ends at 3:92, and fits juz 4, which starts at 3:93.
            if (ayah >= range.firstAyah) return juz;
        } else {
            // A surah strictly between the two ends lies wholly in this juz, whatever the ayah:
            // surah 79 in "78:1-114:6" gives 30.
            return juz;
        }
    }
    // Callers pass existing ayahs only, and the ranges cover all of them.
    assert(false && "ayah outside every juz");
    // With asserts compiled out, a surah that no range holds, such as 115, ends up here and gets
    // the last juz.
    return kJuzCount;
}

// Uses only the first half of the range: juz 2 gives 2:142, and JuzOfAyah leads from there back to
// 2. As in SurahAyahCountOf, the caller must keep the number in range, since the index is not
// checked.
AyahRef JuzStart(int juz) {
    assert(juz >= 1 && juz <= kJuzCount);
    const JuzRange range = ParseJuzRange(JuzsItems()[juz - 1]);
    return {range.firstSurah, range.firstAyah};
}

}  // namespace velmora
