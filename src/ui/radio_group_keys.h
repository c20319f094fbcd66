// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QButtonGroup;

// The keyboard of a group of radio buttons, as desktop dialogs have it: the Tab key stops at the
// group's checked button only (at every button while none is checked), and the arrow keys move
// to the next or previous button of the group, round from the last to the first, and check it.
// Qt gives a group this only after one of its checked buttons had the focus once, and not at all
// when the program checks a button; a Space on an unchecked button reached by Tab would change
// the model.
namespace vandrel {

void GiveRadioGroupKeys(QButtonGroup& group);

}  // namespace vandrel
