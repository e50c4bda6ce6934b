/*
 * Builds and runs the program's message, input and file boxes, with Spanish buttons on the first
 * two and room for their titles. The calls that ask the user share one path: fill a request, using
 * the application title when none is given, repaint the visible windows, then return the hook's
 * answer if one is set, or else run the modal box. makeMessageBox and makeInputDialog only build a
 * box, so it can be had without running it. The title and the hooks are globals that hold for
 * every later box.
 */
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>
#include <QLayout>

#include <algorithm>

namespace ui {

namespace {
QString g_title = QStringLiteral("Morvik");
MessageHook g_messageHook;
InputHook g_inputHook;
FileHook g_fileHook;
// Paints every window shown, whole and at once. Each box does it before it
// opens (or its hook answers): an action that waited on the server, up to
// its time limit, left its windows unpainted meanwhile, and the box is
// drawn over windows drawn whole. Nothing else runs: no timer, no key or
// click.
void paintWindowsNow()
{
    // repaint() draws within the call, where update() would leave the painting to the event loop,
    // which does not run until the box opens.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Popup)
            w->repaint();
}

}  // namespace

bool installSpanishToolkitTexts()
{
    // Set only after a load that succeeded: a failed call can be tried again, and a second success
    // does not install the texts twice.
    static QTranslator* traductor = nullptr;
    if (traductor)
        return true;
    // The application owns the translator, so the application object must exist before this call.
    // Qt does not take ownership on installing it, and it has to live as long as its texts are
    // used.
    auto* t = new QTranslator(qApp);
    if (!t->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    traductor = t;
    return true;
}

void speakSpanish()
{
    // The default locale reaches the QLocale objects made after this call, so it comes before code
    // that formats with one. The result of the next call is not needed here: the message and input
    // boxes set their own button texts.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Venezuela));
    installSpanishToolkitTexts();
}

void setApplicationTitle(const QString& title) { g_title = title; }
QString applicationTitle() { return g_title; }
void setMessageHook(MessageHook hook) { g_messageHook = std::move(hook); }
void setInputHook(InputHook hook) { g_inputHook = std::move(hook); }
void setFileHook(FileHook hook) { g_fileHook = std::move(hook); }

int titleBarWidth(const QString& title)
{
    QFont fuente = QApplication::font();
    fuente.setBold(true);
    // A font sized in pixels reports a point size of -1, so the lower bound also gives it a usable
    // size.
    fuente.setPointSizeF(std::max(fuente.pointSizeF(), 11.0));
    constexpr int iconoYBotones = 160;
    // A title 300 pixels wide asks for 460; one of 900 would ask for 1060 and is held to 1000, so
    // a long title cannot widen the box without limit.
    return std::min(QFontMetrics(fuente).horizontalAdvance(title) + iconoYBotones, 1000);
}

// The caller owns the box and runs it. The request's title is used as it comes: the application
// title is filled in by msgBox, not here.
std::unique_ptr<QMessageBox> makeMessageBox(const MessageRequest& req, QWidget* parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(req.title);
    box->setText(req.text);
    switch (req.icon) {
    case Icon::Critical: box->setIcon(QMessageBox::Critical); break;
    case Icon::Question: box->setIcon(QMessageBox::Question); break;
    case Icon::Exclamation: box->setIcon(QMessageBox::Warning); break;
    case Icon::Information: box->setIcon(QMessageBox::Information); break;
    case Icon::None: box->setIcon(QMessageBox::NoIcon); break;
    }
    QMessageBox::StandardButtons sb;
    switch (req.buttons) {
    case Buttons::Ok: sb = QMessageBox::Ok; break;
    case Buttons::OkCancel: sb = QMessageBox::Ok | QMessageBox::Cancel; break;
    case Buttons::YesNo: sb = QMessageBox::Yes | QMessageBox::No; break;
    case Buttons::YesNoCancel: sb = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    case Buttons::RetryCancel: sb = QMessageBox::Retry | QMessageBox::Cancel; break;
    case Buttons::AbortRetryIgnore: sb = QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore; break;
    }
    box->setStandardButtons(sb);
    // The buttons speak Spanish whatever translation the toolkit has.
    const struct {
        QMessageBox::StandardButton boton;
        const char* texto;
    } textos[] = {{QMessageBox::Ok, "Aceptar"},     {QMessageBox::Cancel, "Cancelar"},
                  {QMessageBox::Yes, "Sí"},     {QMessageBox::No, "No"},
                  {QMessageBox::Retry, "Reintentar"}, {QMessageBox::Abort, "Anular"},
                  {QMessageBox::Ignore, "Omitir"}};
    // button() gives null for a button the box does not have, so one table serves every set. The
    // standard buttons must be set before this loop, or it would find none to rename.
    for (const auto& t : textos)
        if (QAbstractButton* b = box->button(t.boton))
            b->setText(QString::fromUtf8(t.texto));
    // A window manager cuts a title wider than the box ("Configuraci… el
    // Sistema"): the box is made as wide as its title in a bold title-bar
    // font, with room for the bar's icon and buttons.
    if (auto* rejilla = qobject_cast<QGridLayout*>(box->layout()))
        rejilla->addItem(new QSpacerItem(titleBarWidth(req.title), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                         rejilla->rowCount(), 0, 1, rejilla->columnCount());
    // With no answer given, the choice of default is left to QMessageBox. The button must be among
    // those set above, as only a button of the box can become its default.
    if (req.defaultButton) {
        QMessageBox::StandardButton d = QMessageBox::Ok;
        switch (*req.defaultButton) {
        case Answer::Ok: d = QMessageBox::Ok; break;
        case Answer::Cancel: d = QMessageBox::Cancel; break;
        case Answer::Yes: d = QMessageBox::Yes; break;
        case Answer::No: d = QMessageBox::No; break;
        case Answer::Retry: d = QMessageBox::Retry; break;
        case Answer::Abort: d = QMessageBox::Abort; break;
        case Answer::Ignore: d = QMessageBox::Ignore; break;
        }
        box->setDefaultButton(d);
    }
    return box;
}

Answer msgBox(const QString& text, Buttons buttons, Icon icon, const QString& title, QWidget* parent,
              std::optional<Answer> defaultButton)
{
    // The title is settled before the hook is asked, so a hook receives the same title that the
    // box would show.
    MessageRequest req{text, title.isEmpty() ? g_title : title, buttons, icon, defaultButton};
    paintWindowsNow();
    if (g_messageHook)
        return g_messageHook(req);

    // With no parent given, the box belongs to the active window, or to none when the program has
    // no active window. The pointer destroys the box on return, so boxes do not pile up under a
    // parent that lives on.
    const std::unique_ptr<QMessageBox> box = makeMessageBox(req, parent ? parent : QApplication::activeWindow());
    switch (box->exec()) {
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Retry: return Answer::Retry;
    case QMessageBox::Abort: return Answer::Abort;
    case QMessageBox::Ignore: return Answer::Ignore;
    // Ok arrives here, along with any result not listed above. A YesNo box has no Ok to answer, so
    // there such a result counts as No and nothing is taken as agreed.
    default: return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    }
}

std::unique_ptr<QInputDialog> makeInputDialog(const InputRequest& req, QWidget* parent)
{
    auto dialog = std::make_unique<QInputDialog>(parent);
    dialog->setWindowTitle(req.title);
    dialog->setLabelText(req.prompt);
    dialog->setTextValue(req.defaultText);
    if (req.masked)
        dialog->setTextEchoMode(QLineEdit::Password);
    dialog->setOkButtonText(QStringLiteral("Aceptar"));
    dialog->setCancelButtonText(QStringLiteral("Cancelar"));
    // As a message box: wide enough for its title ("CODIG… OLETO"). The
    // dialog's layout sets its size from its contents, so the text field
    // is made that wide, less the layout's margins.
    int margenes = 0;
    // The margins lie between the dialog's edge and the field. With a width of 460 and margins of
    // 11 on each side, the field gets 438 and the dialog comes out at 460.
    if (const QLayout* l = dialog->layout()) {
        const QMargins m = l->contentsMargins();
        margenes = m.left() + m.right();
    } else {
        margenes = dialog->style()->pixelMetric(QStyle::PM_LayoutLeftMargin) +
                   dialog->style()->pixelMetric(QStyle::PM_LayoutRightMargin);
    }
    const int ancho = titleBarWidth(req.title);
    dialog->setMinimumWidth(ancho);
    // findChildren sees only the fields that exist by now, so this comes after the calls that fill
    // the dialog.
    for (QLineEdit* campo : dialog->findChildren<QLineEdit*>())
        campo->setMinimumWidth(ancho - margenes);
    return dialog;
}

namespace {
// Shared by the plain and the masked input, so both repaint, ask the hook and treat Cancel alike.
QString showInput(const InputRequest& req, QWidget* parent)
{
    paintWindowsNow();
    if (g_inputHook)
        return g_inputHook(req);
    const std::unique_ptr<QInputDialog> dialog =
        makeInputDialog(req, parent ? parent : QApplication::activeWindow());
    // Cancel gives a null string, so a caller that tests isEmpty() cannot tell it from an accepted
    // empty field.
    return dialog->exec() == QDialog::Accepted ? dialog->textValue() : QString();
}
}  // namespace

QString inputBox(const QString& prompt, const QString& title, const QString& defaultText, QWidget* parent)
{
    return showInput(InputRequest{prompt, title.isEmpty() ? g_title : title, defaultText, false}, parent);
}

QString maskedInputBox(const QString& prompt, const QString& title, QWidget* parent)
{
    // A masked box starts with an empty field, since this call takes no default text.
    return showInput(InputRequest{prompt, title.isEmpty() ? g_title : title, QString(), true}, parent);
}

QString saveFileBox(const QString& title, const QString& suggestedPath, const QString& filter, QWidget* parent)
{
    const FileRequest req{title.isEmpty() ? g_title : title, suggestedPath, filter};
    paintWindowsNow();
    if (g_fileHook)
        return g_fileHook(req);
    // Only a path is chosen here; writing the file is left to the caller. Cancel gives a null
    // string, so the caller tests for an empty path before it writes.
    return QFileDialog::getSaveFileName(parent ? parent : QApplication::activeWindow(), req.title, req.suggestedPath,
                                        req.filter);
}

}  // namespace ui
