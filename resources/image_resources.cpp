// SPDX-License-Identifier: GPL-3.0-or-later
#include "image_resources.h"

namespace bitoved {

QString iconResourcePath() { return QStringLiteral(":/bitoved/icon.png"); }

QString photographResourcePath() { return QStringLiteral(":/bitoved/photograph.jpg"); }

}  // namespace bitoved
