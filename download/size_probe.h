// SPDX-License-Identifier: GPL-3.0-or-later
// How much a recitation would take on disk, asked of its server before any
// of it is fetched: the sizes of a few of its files, without their contents.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

// The ayahs (surah, ayah) whose files are asked about, spread over the
// Quran, long and short. Their mean is a rough measure of every file's, so
// the whole is shown as "about" so much.
const std::vector<std::pair<int, int>>& SizeSampleAyahs();

// The whole Quran's size from the sizes the server gave (one per sampled
// file that answered); none when no file answered.
std::optional<std::uint64_t> WholeSizeFrom(const std::vector<std::uint64_t>& sampleSizes);

// Asks the server behind an address pattern for the sampled files' sizes on
// the GLib main loop and reports the estimate once, from the loop; none when
// the server cannot be reached or gives no sizes. Going away stops asking.
class SizeProbe {
public:
    using Done = std::function<void(std::optional<std::uint64_t> wholeBytes)>;
    SizeProbe(const std::string& addressPattern, Done done);
    ~SizeProbe();
    SizeProbe(const SizeProbe&) = delete;
    SizeProbe& operator=(const SizeProbe&) = delete;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace velmora
