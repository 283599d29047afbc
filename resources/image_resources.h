// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Paths of the two images compiled into the program: it reads no image file of its own at run time.
namespace bitoved {

QString IconResourcePath();
QString PhotographResourcePath();

}  // namespace bitoved
