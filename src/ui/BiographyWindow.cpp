/*
 * Builds a modal window with a portrait view on the left and an HTML page 500 wide on the right.
 * The window is sized to fit the two side by side at the portrait's height. The page does not
 * follow links itself; each click goes to OpenOutside.
 */
#include "ui/BiographyWindow.h"

#include "about/MakerDetails.h"
#include "about/PictureStore.h"
#include "common/DialogWindow.h"
#include "common/ProgramFolder.h"
#include "common/ProgramIdentity.h"
#include "ui/PortraitView.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QTextBrowser>
#include <memory>

namespace {
constexpr int PageWidth = 500;

// Only addresses for a browser or a mail program leave the window; anything else on the page
// goes nowhere.
void OpenOutside(const QUrl& url)
{
    // Lowercased so the check matches schemes written in any case.
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
        scheme == QLatin1String("mailto"))
        QDesktopServices::openUrl(url);
}
} // namespace

void ShowBiographyWindow()
{
    if (!DialogWindow::CanShow())
        return;
    // Declared before the window, so it is destroyed after the window and the portrait view that
    // is given it.
    const PictureStore pictures(qGuiApp->devicePixelRatio());
    const auto window = std::make_unique<DialogWindow>(MakerName());
    window->setObjectName(QStringLiteral("BiographyWindow"));
    auto* portrait = new PortraitView(pictures, window.get());

    auto* page = new QTextBrowser(window.get());
    page->setObjectName(QStringLiteral("Page"));
    // With this off, the browser never loads a clicked link itself and only emits anchorClicked.
    page->setOpenLinks(false);
    QObject::connect(page, &QTextBrowser::anchorClicked, page, &OpenOutside);
    page->setHtml(BiographyPage(ProgramTitle(), ProgramExeName(false)));
    // The page sits to the right of the portrait and matches its height.
    page->setGeometry(portrait->width(), 0, PageWidth, portrait->height());
    page->setAccessibleName(window->windowTitle());

    window->setClientWidth(portrait->width() + PageWidth);
    window->setClientHeight(portrait->height());
    window->ShowModal();
}
