#pragma once

#include "Library.h"

/** The librarian's edits of bank order and selection, kept apart from the components that trigger them
    so that the same rules hold however a click or a drop arrives. The caller saves and notifies. */
namespace librarian
{
/** Height of one program row; drop positions are counted in rows. */
constexpr int rowHeight = 30;

/** A press on program `index`: Shift extends from the anchor, Ctrl/Cmd toggles, anything else selects
    only that program. Shift without an anchor counts as a plain press. */
void pressProgram (Library::Bank& bank, int index, bool shift, bool toggle);

/** A drag starting on a program that is not selected drags that program alone; true when the selection
    changed. */
bool selectForDrag (Library::Bank& bank, int index);

/** Insertion index for a position `y` measured from the top of the rows (scrolling included): the
    nearest row boundary, limited to 0 ... rows. */
int dropIndexAt (int y, int rows);

/** Moves (or copies) the selected programs of bank `from` into bank `to` before index `at`; an index
    outside the bank appends. Selections and anchors of both banks are cleared. False when nothing of
    `from` is selected (nothing changes then). */
bool dropSelected (Library& library, int from, int to, int at, bool copy);

/** The number of selected programs of a bank. */
int selectedCount (const Library::Bank& bank);
} // namespace librarian
