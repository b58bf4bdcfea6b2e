// A printed page as a PDF file: laid out to be read on A4 and on Letter alike.
#pragma once

#include <QLocale>
#include <QPageSize>
#include <QString>

#include "platform/boxes_and_files.h"

namespace zarvik::platform {

// Letter where it is the usual paper, else A4.
QPageSize::PageSizeId paperOfLocale(const QLocale& locale);

// False when the file could not be written; a file that was there stays as it was then.
bool writePdfFile(const QString& path, const PrintedPage& page, QPageSize::PageSizeId paper);

}  // namespace zarvik::platform
