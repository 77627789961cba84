// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Beside ExpectControls: no named control of a dialog outside its form's tables, so that a
// control added, renamed or left with an old name is caught.
#include <initializer_list>
#include <span>

#include "support/FormCheck.h"

class QWidget;

namespace quarnel::test {

// Every control below dialog that has a name of its own (the parts of Qt's controls aside) is a
// row of one of the tables; fails the current test for every one that is not.
void ExpectNoControlOutside(const QWidget& dialog,
                            std::initializer_list<std::span<const ControlRow>> tables);

}  // namespace quarnel::test
