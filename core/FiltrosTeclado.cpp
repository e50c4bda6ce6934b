#include "core/FiltrosTeclado.h"

#include "core/Cifrado.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

int dejarPasar(int codigo, const char* lista)
{
    if (codigo == 13 || codigo == 8)
        return codigo;
    for (const char* p = lista; *p; ++p)
        if (static_cast<unsigned char>(*p) == codigo)
            return codigo;
    return 0;
}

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

class FiltroEventos : public QObject {
public:
    FiltroEventos(QLineEdit* campo, FiltroTecla filtro) : QObject(campo), filtro_(filtro) {}

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        if (ev->type() != QEvent::KeyPress)
            return false;
        auto* ke = static_cast<QKeyEvent*>(ev);
        const int codigo = CodigoTecla(ke);
        if (codigo < 0)
            return false;
        const int nuevo = filtro_(codigo);
        if (nuevo == 0)
            return true;
        if (nuevo == codigo)
            return false;
        if (auto* campo = qobject_cast<QLineEdit*>(obj))
            campo->insert(TextoDeCodigo(nuevo));
        return true;
    }

private:
    FiltroTecla filtro_;
};

}  // namespace

int SoloNumeros(int codigo) { return dejarPasar(codigo, "0123456789"); }
int SoloNumerosComaGuion(int codigo) { return dejarPasar(codigo, "0123456789,-"); }
int SoloNumerosPuntoComa(int codigo) { return dejarPasar(codigo, "0123456789.,"); }
int SoloNumerosComa(int codigo) { return dejarPasar(codigo, "0123456789,"); }
int Mayusculas(int codigo) { return aMayuscula(codigo); }

int SoloLetrasNumerosMayusculas(int codigo)
{
    const auto entre = [codigo](int a, int b) { return codigo >= a && codigo <= b; };
    if (entre(33, 47) || entre(58, 64) || entre(91, 95) || entre(123, 163) || entre(166, 254))
        return 0;
    return aMayuscula(codigo);
}

int CodigoTecla(const QKeyEvent* evento)
{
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
    return static_cast<unsigned char>(ATexto1252(t.left(1)).at(0));
}

QString TextoDeCodigo(int codigo) { return DeTexto1252(QByteArray(1, static_cast<char>(codigo & 0xFF))); }

void AplicarFiltro(QLineEdit* campo, FiltroTecla filtro)
{
    campo->installEventFilter(new FiltroEventos(campo, filtro));
}
