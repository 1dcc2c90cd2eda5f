// SPDX-License-Identifier: GPL-3.0-or-later
// Translation files read on another core before they are asked for: at start
// the first translation is read while the window is shown, and the memo then
// finds it ready.
#pragma once

#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "corpus/line_list.h"
#include "translation/written_translation.h"

namespace velmora {

class TranslationReadAhead {
public:
    // Begins reading what LoadTranslationFile(translationDir, folder,
    // properties, name) reads.
    void Begin(const std::string& translationDir, std::string_view folder, const LineList& properties,
               std::string_view name);

    // The outcome of that same call when it was begun, waiting for it if need
    // be; none otherwise. Either way what was begun is given up.
    std::optional<Outcome<TranslationFile>> Take(const std::string& translationDir, std::string_view folder,
                                                 const LineList& properties, std::string_view name);

private:
    struct Call {
        std::string translationDir, folder, name;
        LineList properties;
        bool operator==(const Call&) const = default;
    };
    std::optional<Call> call_;
    std::future<Outcome<TranslationFile>> reading_;
};

}  // namespace velmora
