// SPDX-License-Identifier: GPL-3.0-or-later
#include "quran_sources.h"

#include <json-glib/json-glib.h>

#include <memory>
#include <stdexcept>

namespace velmora::corpus_gen {
namespace {

using Parser = std::unique_ptr<JsonParser, decltype(&g_object_unref)>;

// Turns the JSON data packages into flat lists of ayahs in source order, and loads whole files as
// bytes. Both JSON readers go through ParseFile and then check the type of each node before they
// take its value. A mismatch becomes a std::runtime_error that starts with the path, so a caller
// gets either the complete list or an exception. Nodes and strings belong to the parser, which
// must therefore outlive them until the text is copied into a SourceAyah.
Parser ParseFile(const std::string& path) {
    Parser parser(json_parser_new(), g_object_unref);
    GError* error = nullptr;
    if (!json_parser_load_from_file(parser.get(), path.c_str(), &error)) {
        // The message belongs to the GError, so it is copied before the error is freed.
        const std::string message = error->message;
        g_error_free(error);
        throw std::runtime_error(path + ": " + message);
    }
    return parser;
}

JsonObject* ObjectAt(JsonArray* array, guint i, const std::string& path) {
    JsonNode* node = json_array_get_element(array, i);
    if (!JSON_NODE_HOLDS_OBJECT(node)) throw std::runtime_error(path + ": entry is not an object");
    return json_node_get_object(node);
}

const char* StringMember(JsonObject* object, const char* name, const std::string& path) {
    JsonNode* node = json_object_get_member(object, name);
    // An absent member gives a null node and JSON null does not count as a value, so both fail
    // before the value type is asked for. A number under a text name is refused, not converted.
    if (!node || !JSON_NODE_HOLDS_VALUE(node) || json_node_get_value_type(node) != G_TYPE_STRING) {
        throw std::runtime_error(path + ": missing text member '" + name + "'");
    }
    // The pointer is borrowed from the parser and is valid only while the parser lives.
    return json_node_get_string(node);
}

int IntMember(JsonObject* object, const char* name, const std::string& path) {
    JsonNode* node = json_object_get_member(object, name);
    // json-glib stores whole numbers as 64-bit integers and fractions as doubles, so 3 passes
    // while 3.0 and "3" are refused.
    if (!node || !JSON_NODE_HOLDS_VALUE(node) || json_node_get_value_type(node) != G_TYPE_INT64) {
        throw std::runtime_error(path + ": missing number member '" + name + "'");
    }
    return static_cast<int>(json_node_get_int(node));
}

}  // namespace

std::vector<SourceAyah> ReadSimpleText(const std::string& packageDir) {
    std::vector<SourceAyah> ayahs;
    for (int surah = 1; surah <= 114; ++surah) {
        // The surah number comes from the file name; nothing inside the file is compared with it.
        const std::string path = packageDir + "/surahs/" + std::to_string(surah) + ".json";
        const Parser parser = ParseFile(path);
        JsonNode* root = json_parser_get_root(parser.get());
        if (!root || !JSON_NODE_HOLDS_OBJECT(root)) throw std::runtime_error(path + ": not an object");
        JsonNode* verses = json_object_get_member(json_node_get_object(root), "verses");
        if (!verses || !JSON_NODE_HOLDS_ARRAY(verses)) throw std::runtime_error(path + ": no verses");
        JsonArray* array = json_node_get_array(verses);
        for (guint i = 0; i < json_array_get_length(array); ++i) {
            JsonObject* verse = ObjectAt(array, i, path);
            ayahs.push_back({surah, IntMember(verse, "number", path), StringMember(verse, "text", path)});
        }
    }
    return ayahs;
}

std::vector<SourceAyah> ReadUthmaniText(const std::string& packageDir) {
    const std::string path = packageDir + "/data/quran-verses.json";
    const Parser parser = ParseFile(path);
    JsonNode* root = json_parser_get_root(parser.get());
    if (!root || !JSON_NODE_HOLDS_ARRAY(root)) throw std::runtime_error(path + ": not an array");
    JsonArray* array = json_node_get_array(root);
    std::vector<SourceAyah> ayahs;
    for (guint i = 0; i < json_array_get_length(array); ++i) {
        JsonObject* verse = ObjectAt(array, i, path);
        // Surah and ayah numbers are taken as each entry states them, and the order stays that of
        // the file.
        ayahs.push_back({IntMember(verse, "surah", path), IntMember(verse, "ayah", path),
                         StringMember(verse, "text", path)});
    }
    return ayahs;
}

std::string ReadWholeFile(const std::string& path) {
    gchar* contents = nullptr;
    gsize length = 0;
    GError* error = nullptr;
    if (!g_file_get_contents(path.c_str(), &contents, &length, &error)) {
        const std::string message = error->message;
        g_error_free(error);
        // GLib's message already names the file, so no path is put in front.
        throw std::runtime_error(message);
    }
    // The length is passed on so that a zero byte in the file does not cut the text short.
    std::string text(contents, length);
    g_free(contents);
    return text;
}

}  // namespace velmora::corpus_gen
