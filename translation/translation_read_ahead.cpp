// SPDX-License-Identifier: GPL-3.0-or-later
#include "translation_read_ahead.h"

#include <utility>

namespace velmora {

// Runs LoadTranslationFile on a thread of its own and hands over the outcome at most once. Begin
// stores the arguments beside the future, and Take gives out the outcome only when its own
// arguments equal them, the property lines included.
void TranslationReadAhead::Begin(const std::string& translationDir, std::string_view folder,
                                 const LineList& properties, std::string_view name) {
    Call call{translationDir, std::string(folder), std::string(name), properties};
    // The thread reads its own copy of the call.
    reading_ = std::async(std::launch::async, [call] {
        return LoadTranslationFile(call.translationDir, call.folder, call.properties, call.name);
    });
    call_ = std::move(call);
}

std::optional<Outcome<TranslationFile>> TranslationReadAhead::Take(const std::string& translationDir,
                                                                   std::string_view folder,
                                                                   const LineList& properties,
                                                                   std::string_view name) {
    if (!call_) return std::nullopt;
    const bool same = *call_ == Call{translationDir, std::string(folder), std::string(name), properties};
    call_.reset();
    // On a mismatch the return below still waits for the reading to end, because the destructor of
    // a future from std::async blocks until its task is done.
    std::future<Outcome<TranslationFile>> reading = std::move(reading_);
    if (!same) return std::nullopt;
    return reading.get();
}

}  // namespace velmora
