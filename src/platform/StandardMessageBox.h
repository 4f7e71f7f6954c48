#pragma once

#include <QString>
#include <functional>

namespace platform {

// The system's own error message box: an error icon, the text and one OK button.
// Returns when the user has closed it.
void showStandardError(const QString& caption, const QString& text);

// Tests see the message instead of a window that would wait for a click.
using StandardErrorHandler = std::function<void(const QString& caption, const QString& text)>;
void setStandardErrorHandler(StandardErrorHandler handler);

} // namespace platform
