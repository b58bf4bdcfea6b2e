// A printed page as a PDF file: a sheet laid out to be read on A4 and on Letter alike, or an index card.
#pragma once

#include <QIODevice>
#include <QLocale>
#include <QPageSize>
#include <QString>

#include "platform/boxes_and_files.h"

namespace zarvik::platform {

// Letter where it is the usual paper, else A4.
QPageSize::PageSizeId paperOfLocale(const QLocale& locale);

// The page made as a PDF on the device; a sheet on `paper`, an index card on its own size.
void writePdf(QIODevice& device, const PrintedPage& page, QPageSize::PageSizeId paper);

// Written to a temporary file beside it, every write and the close checked, flushed to disk,
// then renamed into place. False when that failed anywhere; a file that was there stays as
// it was then.
bool writePdfFile(const QString& path, const PrintedPage& page, QPageSize::PageSizeId paper);

}  // namespace zarvik::platform
