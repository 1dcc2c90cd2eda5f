// SPDX-License-Identifier: GPL-3.0-or-later
// A drop-down list whose change signal reports only the user's choices.
#pragma once

#include <gtkmm/comboboxtext.h>

#include <span>
#include <string>
#include <vector>

#include "widgets/list_window.h"

namespace velmora {

// Filling, clearing or selecting from code never emits signal_user_changed(),
// so one selector's handler cannot set off another's; an index outside the
// list is ignored. Items are kept as given (a folder name is a path, a
// translation's name is matched against its file) and shown as valid UTF-8,
// cut when very long, since names come from other people's files and folders.
class Selector : public ListDropDown {
public:
    // The style class of drop-downs that show their items as a scrolled list
    // rather than as a menu item per item.
    static constexpr const char* kListStyleClass = "velmora-list";
    explicit Selector(const std::string& accessibleName = {});

    // Fills the list in one go: thousands of folders or translations fill in
    // milliseconds, where adding them one by one takes seconds.
    void SetItems(const std::vector<std::string>& items);
    void AppendItem(const std::string& item);
    void Clear();
    // Replaces the text of one item, keeping the selection.
    void ReplaceItem(int index, const std::string& text);
    void Select(int index);
    // From HoldList() until ShowList() the drop-down holds only the chosen
    // item, so that a window's first frame does not wait for long lists to be
    // made into menus; everything else behaves as with the whole list.
    void HoldList();
    void ShowList();
    void SelectNone();

    int Count() const;
    int SelectedIndex() const;  // -1 when nothing is selected
    std::string Text() const;   // the selected item's text, empty when none
    std::string ItemText(int index) const;
    const std::vector<std::string>& Items() const { return items_; }
    // Index of the first item equal to text without regard to ASCII case, or -1.
    int FindIgnoringCase(const std::string& text) const;

    sigc::signal<void()>& signal_user_changed() { return userChanged_; }

protected:
    void on_changed() override;

private:
    // Counts the code-made changes in progress; while it is above zero a
    // change is not the user's.
    class CodeChange {
    public:
        explicit CodeChange(Selector& s) : s_(s) { ++s_.codeChanges_; }
        ~CodeChange() { --s_.codeChanges_; }
        CodeChange(const CodeChange&) = delete;
        CodeChange& operator=(const CodeChange&) = delete;

    private:
        Selector& s_;
    };

    // Puts a new list of these items in place of the drop-down's list.
    void AttachList(std::span<const std::string> items);
    // Puts only the held choice into the drop-down.
    void ShowHeldChoice();

    std::vector<std::string> items_;
    bool held_ = false;
    int heldIndex_ = -1;  // the choice while the list is held
    int codeChanges_ = 0;
    sigc::signal<void()> userChanged_;
};

}  // namespace velmora
