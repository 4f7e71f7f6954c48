#include "ui/UpdaterWindow.h"

#include "common/Dialogs.h"
#include "common/ProgramIdentity.h"
#include "shell/ProgramSettings.h"
#include "updater/UpdaterExchange.h"
#include "updater/UpdaterFiles.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <limits>

namespace {
// The window is 600 wide outside; a fixed dialog's frame takes about 8 pixels on each side.
constexpr int ClientWidth = 600 - 16;
// Point size shared by every label, field and the check box.
constexpr int FontSize = 12;
// Settings key for the check box. The dialog and the start-up check both read it.
const QString UpdatesKey = QStringLiteral("Обновление");

// Works on its own copy of the font and returns it, so the widget's font is only changed by the
// setFont call.
QFont sized(QFont font, bool bold)
{
    font.setPointSize(FontSize);
    font.setBold(bold);
    return font;
}

void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// A bold label that wraps at the width and is as tall as its text.
QLabel* wrappedLabel(QWidget* parent, int top, int wrapWidth, const QString& text, const QColor& colour)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(sized(label->font(), true));
    label->setText(text);
    setTextColour(label, colour);
    // The height is effectively unbounded, so only the wrap width breaks lines. The measured
    // height becomes the label's height.
    const QRect used = QFontMetrics(label->font())
                           .boundingRect(QRect(0, 0, wrapWidth, std::numeric_limits<int>::max() / 2),
                                         Qt::AlignLeft | Qt::TextWordWrap, text);
    label->setGeometry(8, top, wrapWidth, used.height());
    return label;
}

QLineEdit* field(QWidget* parent, const QString& name, int top, const QString& text)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setFont(sized(edit->font(), false));
    // Leaves room on the right for the "<- Авто" button beside the field: 584 - 95 = 489 wide, so
    // the field ends at x 497.
    edit->setGeometry(8, top, ClientWidth - 95, 25);
    return edit;
}

// The wide buttons are 170 pixels, or wider where the system's font needs it for the caption.
void makeWide(QPushButton* button)
{
    button->ensurePolished(); // the style settles the font the caption is drawn in
    // A caption measuring 150 pixels gives max(170, 166) = 170. A caption of 200 gives 216.
    button->resize(
        std::max(170, button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width() + 16), 25);
}

int bottomOf(const QWidget* widget) { return widget->y() + widget->height(); }

// Every report has one "OK" button and takes its caption, text and kind from the message.
void showMessage(const UpdaterMessage& message)
{
    MessageDialog(message.caption, message.text, QStringLiteral("OK"), QString(), QString(), message.kind);
}

void reportRefusedStart(UpdaterCheck check)
{
    // Only a refused start is reported. A start that goes ahead shows nothing.
    if (StartRefused(check))
        showMessage({StartRefusalCaption(), StartRefusalText(check), MessageError});
}
} // namespace

UpdaterWindow::UpdaterWindow(UpdaterExchange& exchange, ProgramSettings& settings,
                             const QString& offeredAddress, const UpdaterWindowOptions& options)
    : DialogWindow(QStringLiteral("Обновление программ")), exchange_(exchange), settings_(settings),
      offeredAddress_(offeredAddress), options_(options)
{
    setClientWidth(ClientWidth);
    const QString updater = UpdaterFileName();

    updatesAllowed_ = new QCheckBox(QStringLiteral("&Обновлять программу и ее элементы (файлы)"), this);
    updatesAllowed_->setObjectName(QStringLiteral("CheckBox"));
    updatesAllowed_->setFont(sized(updatesAllowed_->font(), true));
    updatesAllowed_->setGeometry(8, 8, 450, updatesAllowed_->sizeHint().height());
    // The check box starts in its stored state, or unchecked when none is stored.
    updatesAllowed_->setChecked(settings_.ReadBool(UpdatesKey, false, true));

    QLabel* about = wrappedLabel(
        this, bottomOf(updatesAllowed_) + 8, ClientWidth - 16,
        QStringLiteral("Для начала необходима программа обновлений \"%1\", которая выпускается отдельно.")
            .arg(updater),
        QColor(0, 128, 0));
    about->setToolTip(
        QStringLiteral("Программа обновлений позволяет обновлять компоненты программы \"%1\".\r\n"
                       "Обновляемая программа должна быть закрыта (не запущена), тогда \"%2\" сможет "
                       "ее обновить.")
            .arg(ProgramTitle(), updater));

    state_ = new QLabel(this);
    state_->setObjectName(QStringLiteral("Label1"));
    state_->setTextFormat(Qt::PlainText);
    state_->setFont(sized(state_->font(), true));
    state_->move(8, bottomOf(about) + 8);
    // Sets the text and size of the state line now, because the next label is placed below its
    // bottom.
    showUpdaterState();

    QLabel* askUpdater = wrappedLabel(
        this, bottomOf(state_) + 8, ClientWidth - 16,
        QStringLiteral("Введите Интернет-адрес программы обновлений \"%1\" (указать папку):").arg(updater),
        QColor(255, 0, 0));
    const QString updaterFolder = exchange_.line(0);
    updaterFolder_ = field(this, QStringLiteral("Edit1"), bottomOf(askUpdater) + 4,
                           updaterFolder.isEmpty() ? DefaultUpdaterFolder() : updaterFolder);
    askUpdater->setBuddy(updaterFolder_);
    // Created at x 0 only to learn its width, then right-aligned. A 75-pixel button ends up at 584
    // - 75 - 8 = 501.
    QPushButton* autoUpdater = addButton(QStringLiteral("<- Авто"), 0, updaterFolder_->y());
    autoUpdater->setObjectName(QStringLiteral("AutoUpdaterFolder"));
    // Two buttons read "<- Авто": a screen reader tells them apart by the address each puts in.
    autoUpdater->setAccessibleName(QStringLiteral("Авто: адрес программы обновлений"));
    autoUpdater->move(ClientWidth - autoUpdater->width() - 8, updaterFolder_->y());
    connect(autoUpdater, &QPushButton::clicked, this,
            [this] { updaterFolder_->setText(DefaultUpdaterFolder()); });

    QPushButton* load =
        addButton(QStringLiteral("&Загрузить \"%1\"").arg(updater), 8, bottomOf(updaterFolder_) + 4);
    load->setObjectName(QStringLiteral("Download"));
    makeWide(load);
    connect(load, &QPushButton::clicked, this, &UpdaterWindow::download);
    // Placed 8 pixels right of the download button, but never left of 185. With the download
    // button at 8 and 170 wide this gives max(185, 186) = 186.
    QPushButton* start = addButton(QStringLiteral("За&пустить \"%1\"").arg(updater),
                                   std::max(185, load->x() + load->width() + 8), load->y());
    start->setObjectName(QStringLiteral("Start"));
    makeWide(start);
    connect(start, &QPushButton::clicked, this, &UpdaterWindow::startUpdater);

    QLabel* askProgram =
        wrappedLabel(this, bottomOf(load) + 8, ClientWidth - 16,
                     QStringLiteral("Введите Интернет-адрес используемой программы \"%1\", которую "
                                    "необходимо обновить (указать папку):")
                         .arg(ProgramTitle()),
                     QColor(255, 0, 0));
    programFolder_ = field(this, QStringLiteral("Edit2"), bottomOf(askProgram) + 4, exchange_.line(2));
    askProgram->setBuddy(programFolder_);
    QPushButton* autoProgram = addButton(QStringLiteral("<- Авто"), 0, programFolder_->y());
    autoProgram->setObjectName(QStringLiteral("AutoProgramFolder"));
    autoProgram->setAccessibleName(QStringLiteral("Авто: адрес программы \"%1\"").arg(ProgramTitle()));
    autoProgram->move(ClientWidth - autoProgram->width() - 8, programFolder_->y());
    connect(autoProgram, &QPushButton::clicked, this, [this] {
        programFolder_->setText(offeredAddress_.isEmpty() ? exchange_.line(2) : offeredAddress_);
    });

    QPushButton* save =
        addButton(QStringLiteral("&Сохранить и закрыть это окно"), 0, bottomOf(programFolder_) + 4);
    save->setObjectName(QStringLiteral("Save"));
    makeWide(save);
    save->move(ClientWidth - save->width() - 8, save->y());
    // Enter anywhere in the dialog saves and closes.
    save->setDefault(true);
    connect(save, &QPushButton::clicked, this, &UpdaterWindow::saveAndClose);
    setClientHeight(bottomOf(save) + 8);

    // The program's own address is what the user most often comes to fill in.
    QWidget::setTabOrder(programFolder_, autoProgram);
    QWidget::setTabOrder(autoProgram, save);
    QWidget::setTabOrder(save, updatesAllowed_);
    QWidget::setTabOrder(updatesAllowed_, updaterFolder_);
    QWidget::setTabOrder(updaterFolder_, autoUpdater);
    QWidget::setTabOrder(autoUpdater, load);
    QWidget::setTabOrder(load, start);
    // Because of the tab order above, Tab from here goes to the program's "Авто" button and then
    // to save.
    programFolder_->setFocus();
}

// Returns whether the updater is present, so that download can ask before fetching it again.
bool UpdaterWindow::showUpdaterState()
{
    const bool present = UpdaterPresent();
    state_->setText(present ? QStringLiteral("Программа обновлений уже загружена!")
                            : QStringLiteral("НЕТ программы обновления! Пожалуйста, загрузите..."));
    setTextColour(state_, present ? QColor(0, 0, 255) : QColor(255, 0, 255));
    state_->adjustSize();
    return present;
}

void UpdaterWindow::download()
{
    // Refreshes the state line first, so what the user is asked about matches the file as it is
    // now.
    if (showUpdaterState()) {
        // Only an answer of 1 goes on to delete the present copy and download again.
        if (YesNoDialog(QStringLiteral("Уточнение..."),
                        QStringLiteral("Программа обновлений уже загружена на Ваш компьютер.\r\n"
                                       "Вы действительно ее хотите скачать еще раз?")) != 1)
            return;
        // The old copy must be removed before downloading. If it cannot be removed, nothing is
        // fetched.
        if (!RemoveUpdater(options_.download.settlePauseMs)) {
            InfoDialog(
                QStringLiteral("Ошибка загрузки!"),
                QStringLiteral("Программу обновлений не удалось обновить.\r\n\r\nВозможные причины:\r\n"
                               "1) программа обновлений запущена;\r\n"
                               "2) существует запрет на изменение файлов в папке.\r\n\r\n"
                               "Таким образом, не получилось удалить старую версию программы. "
                               "Повторите попытку позднее."));
            return;
        }
    }
    // The download holds the window until it ends, so the notice must be drawn now.
    state_->setText(QStringLiteral("Началась загрузка программы обновлений..."));
    state_->adjustSize();
    state_->repaint();

    // Uses the field's current text even if it has not been saved.
    const UpdaterFetch fetch = FetchUpdater(updaterFolder_->text(), options_.download);
    showMessage(FetchMessage(fetch, options_.download));
    // Replaces the "download started" notice with the presence state after the fetch.
    showUpdaterState();
}

void UpdaterWindow::startUpdater()
{
    // Passes an empty first argument, and reports only a refusal.
    reportRefusedStart(StartUpdater({}, options_.download.publicKey, options_.launch));
}

void UpdaterWindow::saveAndClose()
{
    settings_.WriteBool(UpdatesKey, updatesAllowed_->isChecked(), true);
    exchange_.putLine(0, updaterFolder_->text(), false, true);
    // The two address lines go back to the exchange, and the check box goes back under the same
    // key it was read from.
    exchange_.putLine(2, programFolder_->text(), true, true);
    // Closes the dialog as accepted, after all three values are written.
    accept();
}

void ShowUpdaterDialog(UpdaterExchange& exchange, ProgramSettings& settings, const QString& offeredAddress)
{
    // Built with the default window options. The window lives on the stack only as long as
    // ShowModal runs.
    UpdaterWindow window(exchange, settings, offeredAddress);
    window.ShowModal();
}

void BindUpdaterButton(QAbstractButton& button, UpdaterExchange& exchange, ProgramSettings& settings)
{
    // The button is the connection's context, so the connection ends when the button is destroyed.
    // The captured exchange and settings must live at least as long as the button. No address is
    // offered from here.
    QObject::connect(&button, &QAbstractButton::clicked, &button,
                     [&exchange, &settings] { ShowUpdaterDialog(exchange, settings); });
}

void StartUpdaterAtStartUp(ProgramSettings& settings, bool workingCopy, const UpdaterWindowOptions& options)
{
    // Reads the same key with a different third argument. An empty result shows nothing, and a
    // result is reported only when the start was refused.
    const std::optional<UpdaterCheck> check = StartUpdaterIfAllowed(
        workingCopy, settings.ReadBool(UpdatesKey, false, false), options.download.publicKey, options.launch);
    if (check)
        reportRefusedStart(*check);
}
