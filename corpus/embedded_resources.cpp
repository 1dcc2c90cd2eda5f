// SPDX-License-Identifier: GPL-3.0-or-later
#include "embedded_resources.h"

#include <gio/gio.h>

#include <mutex>
#include <string>

// Resource bundles linked into the program image (see cmake/EmbedResource.cmake).
extern "C" const char velmora_texts[];
// Marks the address just past the last byte; the distance from the start symbol is the bundle's
// size.
extern "C" const char velmora_texts_end[];
#ifdef VELMORA_HAVE_PAGES
extern "C" const char velmora_pages[];
extern "C" const char velmora_pages_end[];
#endif

namespace velmora {
namespace {

// Every resource sits at /velmora/TYPE/NAME, type and name in capitals.
constexpr std::string_view kRoot = "/velmora/";

// call_once makes threads that arrive together wait until the bundles are registered, so no lookup
// runs too early.
void RegisterBundles() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterResourceBundle(velmora_texts, velmora_texts_end);
#ifdef VELMORA_HAVE_PAGES
        RegisterResourceBundle(velmora_pages, velmora_pages_end);
#endif
    });
}

// Changes ASCII letters only, whatever the locale; other bytes stay as they are.
std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = g_ascii_toupper(c);
    return out;
}

}  // namespace

// The bytes are not copied, so the range must stay valid as long as the resource is registered.
// The resource keeps its own reference to the bytes and the registry its own to the resource, so
// both local ones are given up here.
void RegisterResourceBundle(const char* begin, const char* end) {
    GBytes* bytes = g_bytes_new_static(begin, static_cast<gsize>(end - begin));
    GError* error = nullptr;
    GResource* resource = g_resource_new_from_data(bytes, &error);
    g_bytes_unref(bytes);
    // A bundle that does not load is a packaging mistake: stop at once.
    if (!resource) g_error("embedded resource bundle is damaged: %s", error->message);
    g_resources_register(resource);
    g_resource_unref(resource);
}

// Points into the held bytes, so the view must not be used after the last reference to them is
// gone.
std::string_view ResourceBytes::View() const {
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(bytes_.get(), &size));
    return {data, size};
}

std::optional<ResourceBytes> FindResource(std::string_view type, std::string_view name) {
    RegisterBundles();
    // A slash would add a level to the path and could reach an entry under a different type.
    if (type.find('/') != std::string_view::npos || name.find('/') != std::string_view::npos)
        return std::nullopt;
    // "Texts" and "txtSoraNo" become "/velmora/TEXTS/TXTSORANO".
    const std::string path = std::string(kRoot) + Upper(type) + "/" + Upper(name);
    GBytes* bytes = g_resources_lookup_data(path.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
    if (!bytes) return std::nullopt;
    // Takes over the reference that the lookup returned and releases it when destroyed.
    return ResourceBytes(bytes);
}

}  // namespace velmora
