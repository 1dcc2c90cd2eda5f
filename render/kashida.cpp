// SPDX-License-Identifier: GPL-3.0-or-later
#include "kashida.h"

#include <glib.h>

#include <algorithm>
#include <utility>

namespace velmora::render {
namespace {

// Finds where an Arabic word can be stretched and stretches it there with tatweel. The word is
// first cut into clusters, a letter plus its marks, and each pair of neighbouring clusters is then
// tested for a join and ranked by the letters on either side. One pass picks the lowest rank, and
// the stroke is inserted at that byte offset. No state is kept, so a word is parsed afresh on
// every call. Words must be valid UTF-8, since the GLib macros that step through them do not check
// it.
constexpr gunichar kTatweel = 0x0640;
constexpr gunichar kLam = 0x0644;
constexpr gunichar kHeh = 0x0647;

enum class Joining { None, Right, Dual, Mark };

// The table is consulted before the mark test, and whatever is in neither, such as a space or
// digit, gives None and so breaks the join. Tatweel counts as Dual here, which is why callers
// exclude it by name.
Joining JoiningOf(gunichar c) {
    switch (c) {
        case 0x0622:
        case 0x0623:
        case 0x0624:
        case 0x0625:
        case 0x0627:
        case 0x0629:
        case 0x062F:
        case 0x0630:
        case 0x0631:
        case 0x0632:
        case 0x0648:
        case 0x0671:
            return Joining::Right;
        case 0x0626:
        case 0x0628:
        case 0x062A:
        case 0x062B:
        case 0x062C:
        case 0x062D:
        case 0x062E:
        case 0x0633:
        case 0x0634:
        case 0x0635:
        case 0x0636:
        case 0x0637:
        case 0x0638:
        case 0x0639:
        case 0x063A:
        case 0x0640:
        case 0x0641:
        case 0x0642:
        case 0x0643:
        case 0x0644:
        case 0x0645:
        case 0x0646:
        case 0x0647:
        case 0x0649:
        case 0x064A:
            return Joining::Dual;
        default:
            break;
    }
    return g_unichar_ismark(c) ? Joining::Mark : Joining::None;
}

bool IsAlef(gunichar c) {
    return c == 0x0622 || c == 0x0623 || c == 0x0625 || c == 0x0627 || c == 0x0671;
}

// A letter with the marks written on it.
struct Cluster {
    gunichar letter = 0;
    size_t end = 0;  // byte offset after its last mark
};

std::vector<Cluster> Clusters(std::string_view word) {
    std::vector<Cluster> clusters;
    const char* const begin = word.data();
    const char* const stop = begin + word.size();
    for (const char* p = begin; p < stop; p = g_utf8_next_char(p)) {
        const gunichar c = g_utf8_get_char(p);
        const size_t end = static_cast<size_t>(g_utf8_next_char(p) - begin);
        // A mark with no letter before it starts a cluster of its own, so back() is never called
        // on an empty vector.
        if (JoiningOf(c) == Joining::Mark && !clusters.empty()) {
            clusters.back().end = end;
        } else {
            clusters.push_back({c, end});
        }
    }
    return clusters;
}

// The letter takes its final form: it joins the letter before it and nothing after it.
bool EndsItsGroup(const std::vector<Cluster>& clusters, size_t i) {
    if (JoiningOf(clusters[i].letter) == Joining::Right) return true;
    // The bounds test must come first, as it guards the access to the following cluster.
    return i + 1 == clusters.size() || JoiningOf(clusters[i + 1].letter) == Joining::None;
}

int RankBefore(gunichar final) {
    switch (final) {
        case 0x0629:
        case 0x0647:
        case 0x062F:
        case 0x0630:
            return 1;
        case 0x0622:
        case 0x0623:
        case 0x0625:
        case 0x0627:
        case 0x0671:
        case 0x0637:
        case 0x0638:
        case 0x0644:
        case 0x0643:
            return 2;
        case 0x0648:
        case 0x0624:
        case 0x0639:
        case 0x063A:
        case 0x0642:
        case 0x0641:
            return 3;
        default:
            return kWorstKashidaRank;
    }
}

// Lam, lam, heh: the Allah ligature (and a few words spelled alike, which
// lose nothing by being left alone).
bool InsideAllah(const std::vector<Cluster>& clusters, size_t i) {
    // The bounds check in this helper lets the callers ask past the end of a short word. Both the
    // first and the second lam match, so neither the lam-lam nor the lam-heh join is offered.
    const auto at = [&](size_t k, gunichar c) { return k < clusters.size() && clusters[k].letter == c; };
    return (at(i, kLam) && at(i + 1, kLam) && at(i + 2, kHeh)) ||
           (i > 0 && at(i - 1, kLam) && at(i, kLam) && at(i + 1, kHeh));
}

}  // namespace

std::vector<KashidaPoint> KashidaPoints(std::string_view word) {
    std::vector<KashidaPoint> points;
    const std::vector<Cluster> clusters = Clusters(word);
    // Written as i + 1 < size because size() - 1 would wrap round for an empty word.
    for (size_t i = 0; i + 1 < clusters.size(); ++i) {
        const gunichar here = clusters[i].letter;
        const gunichar next = clusters[i + 1].letter;
        if (JoiningOf(here) != Joining::Dual || here == kTatweel) continue;
        const Joining nextJoining = JoiningOf(next);
        if ((nextJoining != Joining::Dual && nextJoining != Joining::Right) || next == kTatweel) continue;
        if (here == kLam && IsAlef(next)) continue;
        if (InsideAllah(clusters, i)) continue;
        int rank = kWorstKashidaRank;
        // These four letters win whatever follows them; otherwise the next letter matters only
        // when it is in final form, and a join in mid-group keeps the worst rank.
        if (here == 0x0633 || here == 0x0634 || here == 0x0635 || here == 0x0636) {
            rank = 0;
        } else if (EndsItsGroup(clusters, i + 1)) {
            rank = RankBefore(next);
        }
        // The offset lies after the marks, so that a stroke does not part them from their letter.
        // In unmarked "بسم" the places are offset 2 with rank 4 and offset 4 with rank 0.
        points.push_back({clusters[i].end, rank});
    }
    return points;
}

std::optional<KashidaPoint> BestKashidaPoint(std::string_view word) {
    std::optional<KashidaPoint> best;
    for (const KashidaPoint& point : KashidaPoints(word)) {
        // The <= lets a later place replace an earlier one of equal rank, as the points come in
        // text order.
        if (!best || point.rank <= best->rank) best = point;
    }
    return best;
}

int LetterCount(std::string_view word) {
    int letters = 0;
    for (const Cluster& cluster : Clusters(word)) {
        const Joining joining = JoiningOf(cluster.letter);
        letters +=
            cluster.letter != kTatweel && (joining == Joining::Dual || joining == Joining::Right) ? 1 : 0;
    }
    return letters;
}

std::string Lengthened(std::string_view word, int count) {
    const std::optional<KashidaPoint> best = BestKashidaPoint(word);
    std::string out(word);
    if (!best || count <= 0) return out;
    std::string stroke;
    for (int i = 0; i < count; ++i) stroke += "\u0640";
    // The offset was measured in word, so it holds in the untouched copy. Each tatweel is two
    // bytes: a count of 3 makes the result six bytes longer.
    out.insert(best->offset, stroke);
    return out;
}

}  // namespace velmora::render
