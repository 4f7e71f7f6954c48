#pragma once

#include <QString>
#include <QStringList>

// Runs this test's own executable again with the arguments (which its main() recognises), as the
// user and group with this number when one is given (through setpriv: the tests run as root, and
// root's powers must not decide what another user may do), and returns what it printed. A child
// that does not start or end within 30 s is killed and the text says so.
QString RunThisTestAgain(const QStringList& arguments, const QString& asUser = QString());
