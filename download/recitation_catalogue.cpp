// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/recitation_catalogue.h"

#include <glib.h>

#include <algorithm>
#include <memory>

#include "player/reciters.h"

namespace velmora {
namespace {

constexpr std::string_view kPlaceholder = "SSSAAA";

struct KeyFileFree {
    void operator()(GKeyFile* file) const { g_key_file_free(file); }
};
struct GFree {
    void operator()(gpointer p) const { g_free(p); }
};

std::string StringKey(GKeyFile* file, const char* group, const char* key) {
    const std::unique_ptr<gchar, GFree> value(g_key_file_get_string(file, group, key, nullptr));
    if (!value) return {};
    std::string text(value.get());
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

bool IsWebAddress(std::string_view address) {
    return address.starts_with("http://") || address.starts_with("https://");
}

}  // namespace

bool IsSafeFolderName(std::string_view folder) {
    if (folder.empty() || folder.starts_with('.')) return false;
    return std::none_of(folder.begin(), folder.end(),
                        [](char c) { return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20; });
}

std::string AddressPattern(std::string_view typed) {
    std::string address(typed);
    const auto first = address.find_first_not_of(" \t\r\n");
    const auto last = address.find_last_not_of(" \t\r\n");
    address = first == std::string::npos ? std::string() : address.substr(first, last - first + 1);
    if (!IsWebAddress(address) || address.find_first_of(" \t") != std::string::npos) return {};
    if (address.find(kPlaceholder) != std::string::npos) return address;
    if (!address.ends_with('/')) address += '/';
    return address + std::string(kPlaceholder) + ".mp3";
}

std::string RecordingAddress(std::string_view pattern, int surah, int ayah) {
    std::string address(pattern);
    const auto at = address.find(kPlaceholder);
    if (at == std::string::npos) return address;
    return address.replace(at, kPlaceholder.size(), RecordingFileName(surah, ayah, "").substr(0, 6));
}

Catalogue ParseCatalogue(std::string_view text, std::string_view source) {
    Catalogue catalogue;
    const std::unique_ptr<GKeyFile, KeyFileFree> file(g_key_file_new());
    GError* error = nullptr;
    if (!g_key_file_load_from_data(file.get(), text.data(), text.size(), G_KEY_FILE_NONE, &error)) {
        catalogue.problems.push_back(std::string(source) + ": " + error->message);
        g_error_free(error);
        return catalogue;
    }
    gsize count = 0;
    const std::unique_ptr<gchar*, decltype(&g_strfreev)> groups(g_key_file_get_groups(file.get(), &count),
                                                                &g_strfreev);
    for (gsize i = 0; i < count; ++i) {
        const char* group = groups.get()[i];
        CatalogueEntry entry;
        entry.folder = group;
        const std::string where = std::string(source) + " [" + entry.folder + "]: ";
        if (!IsSafeFolderName(entry.folder)) {
            catalogue.problems.push_back(where + "the folder name cannot be used");
            continue;
        }
        entry.address = AddressPattern(StringKey(file.get(), group, "Address"));
        if (entry.address.empty()) {
            catalogue.problems.push_back(where + "no http or https address");
            continue;
        }
        entry.name = StringKey(file.get(), group, "Name");
        if (entry.name.empty()) entry.name = entry.folder;
        entry.style = StringKey(file.get(), group, "Style");
        const std::string bitrate = StringKey(file.get(), group, "Bitrate");
        entry.bitrateKbps = std::max(0, static_cast<int>(g_ascii_strtoll(bitrate.c_str(), nullptr, 10)));
        const std::string size = StringKey(file.get(), group, "Size");
        const long long bytes = g_ascii_strtoll(size.c_str(), nullptr, 10);
        if (bytes > 0) entry.sizeBytes = bytes;
        catalogue.entries.push_back(std::move(entry));
    }
    return catalogue;
}

Catalogue LoadCatalogue(const std::string& shippedPath, const std::string& userPath) {
    Catalogue all;
    for (const std::string& path : {shippedPath, userPath}) {
        if (path.empty() || !g_file_test(path.c_str(), G_FILE_TEST_EXISTS)) continue;
        gchar* data = nullptr;
        gsize length = 0;
        GError* error = nullptr;
        if (!g_file_get_contents(path.c_str(), &data, &length, &error)) {
            all.problems.push_back(path + ": " + error->message);
            g_error_free(error);
            continue;
        }
        const std::unique_ptr<gchar, GFree> owned(data);
        Catalogue part = ParseCatalogue(std::string_view(data, length), path);
        for (CatalogueEntry& entry : part.entries) {
            const auto same = std::find_if(all.entries.begin(), all.entries.end(),
                                           [&](const CatalogueEntry& e) { return e.folder == entry.folder; });
            if (same != all.entries.end()) {
                *same = std::move(entry);
            } else {
                all.entries.push_back(std::move(entry));
            }
        }
        all.problems.insert(all.problems.end(), part.problems.begin(), part.problems.end());
    }
    return all;
}

}  // namespace velmora
