// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/work_folder.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <system_error>

namespace velmora {

namespace fs = std::filesystem;

namespace {

using OwnedText = std::unique_ptr<gchar, decltype(&g_free)>;

std::string Quoted(const fs::path& path) {
    // Built by appending: GCC 12 warns falsely about "\"" + string at -O2.
    std::string quoted(1, '"');
    quoted += path.string();
    quoted += '"';
    return quoted;
}

// A link whose target is gone.
bool IsBrokenLink(const fs::path& path) {
    // symlink_status looks at the link itself and exists follows it to the target, so both
    // together mean a link that leads nowhere. The error-code forms keep a failed look-up from
    // throwing.
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(path, ec)) && !fs::exists(path, ec);
}

// Makes one level only, so the parent must be there already. is_directory follows links, so a link
// to a folder is accepted as it is. A plain file of that name makes g_mkdir fail, which is
// reported.
void MakeFolder(const fs::path& path, std::vector<std::string>& problems) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return;
    if (g_mkdir(path.c_str(), 0755) != 0) {
        problems.push_back("Cannot make the folder " + Quoted(path) + ": " + g_strerror(errno));
    }
}

// Links each folder of shipped into mine under the same name, unless mine holds
// something of that name already, and takes away links into shipped whose
// target has gone.
void LinkShipped(const fs::path& shipped, const fs::path& mine, std::vector<std::string>& problems) {
    std::error_code ec;
    if (!fs::is_directory(mine, ec)) return;  // already reported
    // The listings step with error codes: a folder that changes under them ends the walk, never the program.
    for (fs::directory_iterator it(mine, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec, which the loop condition tests: trouble with one link must not end
        // the walk.
        std::error_code linkError;
        // The link's stored target is compared as text, which works because the links made below
        // point at shipped plus the name. A broken link to some other place stays, unless its name
        // is also shipped.
        if (IsBrokenLink(it->path()) && fs::read_symlink(it->path(), linkError).parent_path() == shipped) {
            fs::remove(it->path(), linkError);
        }
    }
    // Nothing shipped, or not readable, walks nothing: the person's own folders serve.
    for (fs::directory_iterator it(shipped, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::directory_entry& entry = *it;
        const std::string name = entry.path().filename().string();
        std::error_code entryError;
        // is_directory follows links, so a shipped link to a folder is linked too; plain files are
        // passed over.
        if (name.starts_with(".") || !entry.is_directory(entryError)) continue;
        const fs::path link = mine / name;
        // Here the target does not matter: a broken link of a shipped name goes, because it would
        // keep the new link from being made.
        if (IsBrokenLink(link)) {
            fs::remove(link, entryError);
        } else if (fs::exists(fs::symlink_status(link, entryError))) {
            continue;  // the person's own, which wins
        }
        // Sets or clears entryError afresh, so the test below sees only whether this link was
        // made, not what the checks above left in it.
        fs::create_directory_symlink(entry.path(), link, entryError);
        if (entryError) {
            problems.push_back("Cannot link " + Quoted(entry.path()) + " into " + Quoted(mine) + ": " +
                               entryError.message());
        }
    }
}

}  // namespace

WorkFolderChoice ChooseWorkFolder(const std::string& currentDir, const std::string& userDataDir) {
    const fs::path userFolder = (fs::path(userDataDir) / kUserFolderName).lexically_normal();
    std::error_code ec;
    // Must come before the Language test: once prepared, the per-user folder has a Language folder
    // too, and would be taken for a ready-to-run folder whose links are never renewed. equivalent
    // compares the folders themselves, not their spelling, and gives false while the per-user
    // folder does not exist.
    if (fs::equivalent(currentDir, userFolder, ec)) return {userFolder.string(), true};
    // Language alone decides; a Translation folder by itself does not make the working directory
    // count.
    if (fs::is_directory(fs::path(currentDir) / kShippedFolders[0], ec)) return {currentDir, false};
    return {userFolder.string(), true};
}

std::vector<std::string> PreparePerUserFolder(const std::string& folder, const std::string& sharedDir) {
    std::vector<std::string> problems;
    // Missing parents are made as well, open to their owner only. On failure nothing inside could
    // be made either, hence the early return.
    if (g_mkdir_with_parents(folder.c_str(), 0700) != 0) {
        problems.push_back("Cannot make the folder " + Quoted(folder) + ": " + g_strerror(errno));
        return problems;
    }
    const fs::path mine(folder);
    MakeFolder(mine / kAudioFolder, problems);
    for (const std::string_view name : kShippedFolders) {
        MakeFolder(mine / name, problems);
        // The folder must be made first, since LinkShipped gives up silently without it. The path
        // is normalised so that its text matches the links made on earlier starts.
        if (!sharedDir.empty())
            LinkShipped((fs::path(sharedDir) / name).lexically_normal(), mine / name, problems);
    }
    return problems;
}

// For "/usr/bin/app" and "../share/velmora" this gives "/usr/share/velmora". Only the text is
// worked on, so the folder need not exist; an absolute second argument would replace the program's
// folder altogether.
std::string SharedDataFolder(const std::string& programPath, std::string_view fromProgramFolder) {
    return (fs::path(programPath).parent_path() / fromProgramFolder).lexically_normal().string();
}

std::string InstalledDataFolder(std::string_view fromProgramFolder) {
    // The kernel's link to the running executable. An empty result makes PreparePerUserFolder link
    // nothing.
    const OwnedText program(g_file_read_link("/proc/self/exe", nullptr), g_free);
    return program ? SharedDataFolder(program.get(), fromProgramFolder) : std::string();
}

std::vector<std::string> EnterWorkFolder(const std::string& sharedDir) {
    // Read before any change of directory, as the choice and the failure message both need the
    // starting folder.
    const OwnedText current(g_get_current_dir(), g_free);
    const WorkFolderChoice choice = ChooseWorkFolder(current.get(), g_get_user_data_dir());
    if (!choice.perUser) return {};
    std::vector<std::string> problems = PreparePerUserFolder(choice.folder, sharedDir);
    // Tried even when preparing reported problems, so a folder that could not be made gives two
    // messages.
    if (g_chdir(choice.folder.c_str()) != 0) {
        problems.push_back("Cannot work in the folder " + Quoted(choice.folder) + ": " + g_strerror(errno) +
                           "; working in " + Quoted(current.get()) + " instead");
    }
    return problems;
}

}  // namespace velmora
