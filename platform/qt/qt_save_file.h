// The file dialog for a file to write, in the user's documents folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class QString;
class QWidget;

namespace zarvik::platform {

// The extension that a filter like "PDF files (*.pdf)" asks for, without its dot; empty
// when it names none.
QString filterExtension(const QString& filter);

// Modal, owned by `owner`; none when the player cancels. The name ends in the filter's
// extension.
std::optional<std::string> askSaveFile(QWidget* owner, std::string_view title, std::string_view suggestedName,
                                       std::string_view filter);

}  // namespace zarvik::platform
