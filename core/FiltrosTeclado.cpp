/*
 * Decides which characters a line edit takes, working on Windows-1252 codes. AplicarFiltro hangs a
 * FiltroEventos on the field; for a key press it gets a code from CodigoTecla, runs the field's
 * filter on it and then swallows the key, lets it through or inserts another character. Pasted and
 * dropped texts are tried character by character in TextoFiltrado and refused whole if one fails.
 * Refusals the user is told of end in RechazarEnCampo, and the next accepted key or paste hides
 * the notice.
 */
#include "core/FiltrosTeclado.h"

#include "core/Cifrado.h"
#include "platform/ui/FieldNotice.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Enter and Backspace pass whatever the list holds, or a digits-only field could not be corrected
// or confirmed. Code 0 never matches, as the loop stops at the list's end.
int dejarPasar(int codigo, const char* lista)
{
    if (codigo == 13 || codigo == 8)
        return codigo;
    for (const char* p = lista; *p; ++p)
        if (static_cast<unsigned char>(*p) == codigo)
            return codigo;
    return 0;
}

// Goes through Unicode so that accented letters change too: "ñ" (241) gives "Ñ" (209). A code
// without a single upper-case character in the code page comes back unchanged, never as 0, so this
// function refuses no character.
int aMayuscula(int codigo)
{
    if (codigo < 0 || codigo > 255)
        return codigo;
    const QString s = DeTexto1252(QByteArray(1, static_cast<char>(codigo))).toUpper();
    if (s.size() != 1)
        return codigo;  // "ß" and the like keep their character
    const QByteArray b = ATexto1252(s);
    if (b.size() != 1 || (b[0] == '?' && codigo != '?'))
        return codigo;  // no upper case in the code page
    return static_cast<unsigned char>(b[0]);
}

// A character the user sees typed: a refusal of one is told.
bool esCaracter(int codigo) { return codigo >= 32 && codigo != 127; }

// The field is its parent, so the filter lives exactly as long as the field it points to.
class FiltroEventos : public QObject {
public:
    FiltroEventos(QLineEdit* campo, FiltroTecla filtro, const QString& aviso)
        : QObject(campo), campo_(campo), filtro_(filtro), aviso_(aviso.isEmpty() ? AvisoDeFiltro(filtro) : aviso)
    {
    }

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        if (obj != campo_)
            return false;
        switch (ev->type()) {
        case QEvent::ContextMenu: {
            // The menu's paste goes through the filter as Ctrl+V does.
            QMenu* menu = campo_->createStandardContextMenu();
            if (QAction* pegar = AccionPegar(menu)) {
                // The action's own connection must go first, or the field would also paste the raw
                // text.
                pegar->disconnect();
                connect(pegar, &QAction::triggered, campo_, [this] { pegar_(QApplication::clipboard()->text()); });
            }
            // popup() returns at once, so the menu has to delete itself when it closes.
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(static_cast<QContextMenuEvent*>(ev)->globalPos());
            return true;
        }
        case QEvent::Drop: {
            // A dropped text is a paste at the drop's place: refused whole
            // when it holds a character the field does not take.
            const auto* d = static_cast<QDropEvent*>(ev);
            if (campo_->isReadOnly() || !d->mimeData() || !d->mimeData()->hasText() ||
                TextoFiltrado(d->mimeData()->text(), filtro_))
                return false;
            rechazar_(d->mimeData()->text());
            return true;
        }
        case QEvent::KeyPress:
            break;
        default:
            return false;
        }
        auto* ke = static_cast<QKeyEvent*>(ev);
        if (campo_->isReadOnly())
            return false;
        // Must come before CodigoTecla, which gives -1 for a paste shortcut and would let the text
        // in unfiltered.
        if (ke->matches(QKeySequence::Paste)) {
            pegar_(QApplication::clipboard()->text());
            return true;
        }
        const int codigo = CodigoTecla(ke);
        if (codigo < 0)
            return false;
        const int nuevo = filtro_(codigo);
        if (nuevo == 0) {
            // A control code such as Escape (27) is swallowed without a notice.
            if (esCaracter(codigo))
                RechazarEnCampo(campo_, aviso_);
            return true;
        }
        ui::hideFieldNotice(campo_);
        if (nuevo == codigo)
            return false;
        // insert() replaces the selection as typing does. With Mayusculas, "a" (97) becomes 65:
        // "A" goes in here and the original key is stopped.
        campo_->insert(TextoDeCodigo(nuevo));
        return true;
    }

private:
    // Shared by Ctrl+V and the menu. The read-only test is needed for the menu, which opens on
    // read-only fields too. The whole text is filtered before the field is touched, so a refusal
    // leaves no partial paste.
    void pegar_(const QString& texto)
    {
        if (campo_->isReadOnly())
            return;
        if (const std::optional<QString> t = TextoFiltrado(texto, filtro_)) {
            ui::hideFieldNotice(campo_);
            campo_->insert(*t);
        } else {
            rechazar_(texto);
        }
    }

    // A text with a line break is refused for that, whatever the filter.
    void rechazar_(const QString& texto)
    {
        const bool saltos = texto.contains(QLatin1Char('\r')) || texto.contains(QLatin1Char('\n'));
        // Tries the text again without its breaks to find the real reason. Under SoloNumeros, "12"
        // and "34" on two lines give the one-line notice, while "1a" with a break gives the
        // field's own.
        const bool otro = !TextoFiltrado(QString(texto).remove(QLatin1Char('\r')).remove(QLatin1Char('\n')), filtro_);
        RechazarEnCampo(campo_, saltos && !otro ? AvisosTeclado::UnaLinea : aviso_);
    }

    QLineEdit* campo_;
    FiltroTecla filtro_;
    QString aviso_;
};

}  // namespace

int SoloNumeros(int codigo) { return dejarPasar(codigo, "0123456789"); }
int SoloNumerosComaGuion(int codigo) { return dejarPasar(codigo, "0123456789,-"); }
int SoloNumerosPuntoComa(int codigo) { return dejarPasar(codigo, "0123456789.,"); }
int SoloNumerosComa(int codigo) { return dejarPasar(codigo, "0123456789,"); }
int Mayusculas(int codigo) { return aMayuscula(codigo); }

// Refuses by ranges and raises the rest: "a" (97) gives 65, "ñ" (241) falls in 166 to 254 and
// gives 0. Codes up to 32 are in no range, so space, Enter and Backspace pass.
int SoloLetrasNumerosMayusculas(int codigo)
{
    const auto entre = [codigo](int a, int b) { return codigo >= a && codigo <= b; };
    if (entre(33, 47) || entre(58, 64) || entre(91, 95) || entre(123, 163) || entre(166, 254))
        return 0;
    return aMayuscula(codigo);
}

QAction* AccionPegar(const QMenu* menu)
{
    // The toolkit names the standard menu's actions; it shows each action's
    // shortcut after a tab only where the platform asks for it.
    if (auto* a = menu->findChild<QAction*>(QStringLiteral("edit-paste")))
        return a;
    // The leading tab ties the match to the shortcut part of the text, not to the action's name.
    const QString atajo = QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* a : menu->actions())
        if (a->text().endsWith(atajo))
            return a;
    return nullptr;
}

bool EsAtajoEdicion(const QKeyEvent* evento)
{
    for (const QKeySequence::StandardKey k : {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut,
                                              QKeySequence::Paste, QKeySequence::Undo, QKeySequence::Redo})
        if (evento->matches(k))
            return true;
    return false;
}

std::optional<QString> TextoFiltrado(const QString& texto, FiltroTecla filtro)
{
    QString r;
    for (const QChar c : texto) {
        const int codigo = static_cast<unsigned char>(ATexto1252(QString(c)).at(0));
        // The filters let 13 and 8 through as keys, so a text needs this test of its own.
        if (codigo == 13 || codigo == 10 || codigo == 8)
            return std::nullopt;
        const int queda = filtro(codigo);
        if (queda == 0)
            return std::nullopt;
        // An unchanged code keeps the original character, so one outside the code page is not
        // turned into "?" when the filter accepts 63. An empty text gives an empty string, not
        // nullopt.
        r += queda == codigo ? QString(c) : TextoDeCodigo(queda);
    }
    return r;
}

int CodigoTecla(const QKeyEvent* evento)
{
    // Asked first because Ctrl+C and the like can carry a control code as their text, which a
    // filter would swallow.
    if (EsAtajoEdicion(evento))
        return -1;
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        // No key press of a text box: Tab moves the focus and Delete edits,
        // whatever the box's filter lets through.
        return -1;
    default:
        break;
    }
    const QString t = evento->text();
    if (t.isEmpty())
        return -1;
    // Without the unsigned cast, codes from 128 up could turn negative and pass for keys without a
    // character.
    return static_cast<unsigned char>(ATexto1252(t.left(1)).at(0));
}

QString TextoDeCodigo(int codigo) { return DeTexto1252(QByteArray(1, static_cast<char>(codigo & 0xFF))); }

void AplicarFiltro(QLineEdit* campo, FiltroTecla filtro, const QString& aviso)
{
    // A new filter is added at each call; an earlier one on the same field is not replaced.
    campo->installEventFilter(new FiltroEventos(campo, filtro, aviso));
}

void RechazarEnCampo(QLineEdit* campo, const QString& aviso) { ui::showFieldNotice(campo, aviso); }

QString AvisoDeFiltro(FiltroTecla filtro)
{
    // Filters are told apart by function address, so one not named here gets the last text.
    if (filtro == SoloNumeros)
        return AvisosTeclado::SoloCifras;
    if (filtro == SoloNumerosComa || filtro == SoloNumerosPuntoComa)
        return AvisosTeclado::CifrasComa;
    if (filtro == SoloNumerosComaGuion)
        return AvisosTeclado::CifrasComaGuion;
    if (filtro == SoloLetrasNumerosMayusculas)
        return AvisosTeclado::LetrasCifras;
    return AvisosTeclado::UnaLinea;  // the others refuse only a pasted line break
}
