#include "core/frmLogin.h"

#include "core/Ajustes.h"
#include "core/ConfiguracionGeneral.h"
#include "core/EsquemaCentral.h"
#include "core/Ingreso.h"
#include "core/ModuloDatos.h"
#include "core/Sesion.h"
#include "core/Utilidades.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {

const QString MensajeNoValido = QStringLiteral("EL usuario ó la clave no es válida. Vuelva a intentarlo");
const QString MensajeClave = QStringLiteral("La clave no es válida. Vuelva a intentarlo");
const QString TituloInicio = QStringLiteral("Inicio de sesión");
const QString MensajeConexion =
    QStringLiteral("Su conexión de internet es inestable ó no tiene, verifique e intente nuevamente");
const QString TituloConexion = QStringLiteral("Problemas en su Conexión");

}  // namespace

frmLogin::frmLogin(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Acceso"));
    ui::setBackColor(this, 0x00800080);
    resize(ui::twipsToPixels(5100), ui::twipsToPixels(4020));

    Picture1 = new QWidget(this);
    ui::placeTwips(Picture1, 15, 34, 5055, 3975);
    ui::setBackColor(Picture1, 0x00FFFFFF);

    Image1 = new QLabel(Picture1);
    // The picture's design width passes the panel's edge; it ends there.
    ui::placeTwips(Image1, 0, 0, 5055, 975);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setText(QStringLiteral("MORVIK"));
    Image1->setFont(ui::designFont(QStringLiteral("Verdana"), 26, true));
    ui::setBackColor(Image1, 0x00800080);
    ui::setForeColor(Image1, 0x00FFFFFF);

    Label3 = new QLabel(Picture1);
    // The version line ends where the user name box begins, so the box
    // never covers its text.
    ui::placeTwips(Label3, 0, 1440, 5055, 240);
    Label3->setAlignment(Qt::AlignCenter);
    QFont f3 = ui::designFont(QStringLiteral("Verdana"), 9.75, true);
    f3.setItalic(true);
    Label3->setFont(f3);
    ui::setForeColor(Label3, 0x00400040);

    const QString captions[2] = {QStringLiteral("Usuario:"), QStringLiteral("Clave:")};
    for (int i = 0; i < 2; ++i) {
        lblLabels[i] = new QLabel(captions[i], Picture1);
        ui::placeTwips(lblLabels[i], 120, i == 0 ? 1800 : 2160, 720, 255);
        lblLabels[i]->setFont(ui::designFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    }
    txtUserName = new QLineEdit(Picture1);
    ui::placeTwips(txtUserName, 840, 1680, 3405, 405);
    txtUserName->setFont(ui::designFont(QStringLiteral("Times New Roman"), 12, true));
    txtPassword = new QLineEdit(Picture1);
    ui::placeTwips(txtPassword, 840, 2040, 3405, 345);
    txtPassword->setFont(ui::designFont(QStringLiteral("Times New Roman"), 12, true));
    txtPassword->setEchoMode(QLineEdit::Password);
    // The password shows as "*", whatever the style's own mask character.
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    txtPassword->installEventFilter(this);

    cmdOK = new QPushButton(Picture1);
    ui::placeTwips(cmdOK, 600, 2640, 1140, 615);
    cmdOK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    cmdOK->setIconSize(QSize(32, 32));
    lblOK = new QLabel(QStringLiteral("Aceptar"), Picture1);
    ui::placeTwips(lblOK, 600, 3240, 1140, 255);
    lblOK->setAlignment(Qt::AlignCenter);
    cmdCancel = new QPushButton(Picture1);
    ui::placeTwips(cmdCancel, 3000, 2640, 1155, 615);
    cmdCancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    cmdCancel->setIconSize(QSize(32, 32));
    lblCancel = new QLabel(QStringLiteral("Cancelar"), Picture1);
    ui::placeTwips(lblCancel, 3000, 3240, 1155, 255);
    lblCancel->setAlignment(Qt::AlignCenter);

    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);
    setTabOrder(txtUserName, txtPassword);
    CentrarForm(this);
}

void frmLogin::Form_Load()
{
    resize(width(), ui::twipsToPixels(4020));
    Label3->setText(QStringLiteral("....:::: MORVIK %1::::....").arg(VersionTexto));
    cadena_conexion = Ajustes().conexion_central;
    Conectar_Servidor(cadena_conexion);
    try {
        Abrir_Configuracion();
    } catch (const db::DbError&) {
        // Without a connection the window still opens; "Aceptar" reports it.
    }
}

bool frmLogin::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == txtPassword && ev->type() == QEvent::KeyPress) {
        const auto* ke = static_cast<QKeyEvent*>(ev);
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            cmdOK->click();
            return true;
        }
    }
    return QWidget::eventFilter(obj, ev);
}

void frmLogin::keyPressEvent(QKeyEvent* ev)
{
    if (ev->key() == Qt::Key_Escape) {
        cmdCancel->click();
        return;
    }
    QWidget::keyPressEvent(ev);
}

void frmLogin::cmdCancel_Click()
{
    close();
    TerminarPrograma();
}

void frmLogin::cmdOK_Click()
{
    try {
        ingresar();
    } catch (const db::DbError&) {
        ui::msgBox(MensajeConexion, ui::Buttons::Ok, ui::Icon::Critical, TituloConexion, this);
    }
}

void frmLogin::claveInvalida(const QString& nombreBuscado)
{
    ui::msgBox(MensajeClave, ui::Buttons::Ok, ui::Icon::Critical, TituloInicio, this);
    txtPassword->setFocus();
    txtPassword->selectAll();
    ++intentos_;
    if (intentos_ >= 3)
        SuspenderUsuario(conexion_central, nombreBuscado);
}

void frmLogin::ingresar()
{
    // 0. The database's schema is the one this program was built for: on
    // another, statements would fail or write wrong rows further on.
    const QString versionDistinta = MensajeVersionEsquema(LeerVersionEsquema(*conexion_central));
    if (!versionDistinta.isEmpty()) {
        ui::msgBox(versionDistinta, ui::Buttons::Ok, ui::Icon::Critical, TituloVersionEsquema, this);
        return;
    }
    // 1. The business date as read at the window's load.
    const QDate fecha = ConfiguracionAbierta().fecha;
    if (!fecha.isValid())
        throw db::DbError(QStringLiteral("la configuración no tiene fecha"));
    // 2. This workstation's adapter address.
    const QString mac = ObtenerMac();

    // 3. The user, by the typed name without its outer blanks: names are
    // stored so (the users window trims them), and a blank typed before or
    // after a name is no part of it.
    const QString buscado = txtUserName->text().trimmed();
    const std::optional<UsuarioIngreso> u = BuscarUsuarioIngreso(conexion_central, buscado);
    if (!u) {
        ui::msgBox(MensajeNoValido, ui::Buttons::Ok, ui::Icon::Critical, TituloInicio, this);
        txtPassword->setFocus();
        txtPassword->selectAll();
        return;
    }
    // 5. The session takes the row.
    id_usuario_actual = u->id_usuario;
    usuario_actual = u->usuario;
    clave_usuario_actual = u->clave;
    id_ch_actual = u->id_ch;
    nivel_usuario_actual = u->nivel;
    nombre_usuario_actual = u->nombre;

    // 6. Suspended account.
    if (u->estatus == QStringLiteral("Baja")) {
        ui::msgBox(QStringLiteral("Su cuenta se encuetra suspendida,Comuniquese con el Administrador"),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("DEPARTAMENTO DE COBRANZA"), this);
        TerminarPrograma();
        return;
    }

    // 7. The password: a stored hash, or an older row's enciphered text.
    const QString clave = txtPassword->text();
    const ClaveIngreso comprobada = ComprobarClaveIngreso(*u, buscado, clave);
    if (!comprobada.correcta) {
        claveInvalida(buscado);
        return;
    }

    // 8. The centre, and one workstation per user and business day.
    const CentroIngreso centro = CentroDeIngreso(conexion_central, id_ch_actual);
    nombre_ch_actual = centro.ch;
    if (SesionEnOtraEstacion(*u, centro, mac, fecha)) {
        ui::msgBox(QStringLiteral("Esta Sesión ya fue abierta en otra pc, Comuniquese con el Administrador"),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Control Manager"), this);
        TerminarPrograma();
        return;
    }

    // 9. The stamp; an older enciphered password is replaced by its hash in
    // the same transaction.
    MarcaIngreso marca{id_usuario_actual, usuario_actual, fecha, QTime::currentTime(), mac, VersionPrograma, {}};
    if (comprobada.rehacerHash)
        marca.rehacerCon = clave;
    if (const std::optional<QString> hash = MarcarIngreso(conexion_central, marca))
        clave_usuario_actual = *hash;

    // 10. The main window takes over.
    close();
    Q_EMIT ingresoAceptado();
}
