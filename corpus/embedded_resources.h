// SPDX-License-Identifier: GPL-3.0-or-later
// The data compiled into the program, found by resource type and name.
#pragma once

#include <glib.h>

#include <memory>
#include <optional>
#include <string_view>

namespace velmora {

// The bytes of one embedded resource. They live in the program image, so
// holding them costs no copy.
class ResourceBytes {
public:
    explicit ResourceBytes(GBytes* bytes) : bytes_(bytes, g_bytes_unref) {}
    std::string_view View() const;
    GBytes* Get() const { return bytes_.get(); }

private:
    std::unique_ptr<GBytes, decltype(&g_bytes_unref)> bytes_;
};

// Makes a bundle linked into the program image (see cmake/EmbedResource.cmake)
// available to resource lookups.
void RegisterResourceBundle(const char* begin, const char* end);

// Looks a resource up by type ("Texts", "Pages") and name ("txtSoraNo",
// "PIC001"), both without regard to letter case. None when there is no such
// resource.
std::optional<ResourceBytes> FindResource(std::string_view type, std::string_view name);

}  // namespace velmora
