// SPDX-License-Identifier: GPL-3.0-or-later
#include "image_resources.h"

namespace bitoved {

// Returns fixed paths whose leading colon sends Qt to its resource system, not the disk.
QString IconResourcePath() { return QStringLiteral(":/bitoved/icon.png"); }

QString PhotographResourcePath() { return QStringLiteral(":/bitoved/photograph.jpg"); }

}  // namespace bitoved
