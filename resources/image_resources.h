// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Paths of the two image files compiled in as Qt resources, for the tests and the benchmark's
// baseline. The program shows the pixels the build decoded from the same files (image_pixels.h).
namespace bitoved {

QString IconResourcePath();
QString PhotographResourcePath();

}  // namespace bitoved
