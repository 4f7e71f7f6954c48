/*
 * Shows the portrait dialog modally, with a PictureStore made for the screen's pixel ratio and a
 * PortraitView over a client area exactly the picture's size.
 */
#include "ui/PhotoWindow.h"

#include "about/PictureStore.h"
#include "common/DialogWindow.h"
#include "ui/PortraitView.h"

#include <QGuiApplication>
#include <memory>

void ShowPhotoWindow()
{
    if (!DialogWindow::CanShow())
        return;
    const PictureStore pictures(qGuiApp->devicePixelRatio());
    const auto window = std::make_unique<DialogWindow>(QStringLiteral("Мое фото!"));
    // Parented to the window, the view goes with it when the unique_ptr frees the window.
    new PortraitView(pictures, window.get());
    window->setClientWidth(pictures.Size().width());
    window->setClientHeight(pictures.Size().height());
    window->ShowModal();
}
