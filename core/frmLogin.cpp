#include "core/frmLogin.h"

#include "core/Ajustes.h"
#include "core/Cifrado.h"
#include "core/Claves.h"
#include "core/EsquemaCentral.h"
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
        Abrir_Usuarios();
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
        Ejecutar(QStringLiteral("update usuarios set estatus = 'Baja' where usuario = ?"), {nombreBuscado});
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
    if (!rs_configuracion || !rs_configuracion->isOpen())
        throw db::DbError(QStringLiteral("sin fila de configuración"));
    const QDate fecha = rs_configuracion->field(QStringLiteral("fecha")).toDate();
    if (!fecha.isValid())
        throw db::DbError(QStringLiteral("la configuración no tiene fecha"));
    // 2. This workstation's adapter address.
    const QString mac = ObtenerMac();

    // 3. The user, by the typed name without its outer blanks: names are
    // stored so (the users window trims them), and a blank typed before or
    // after a name is no part of it.
    const QString buscado = txtUserName->text().trimmed();
    AbrirEn(rs_usuarios, conexion_central,
            QStringLiteral("select u.id_usuario, u.usuario, u.clave, u.nivel, u.nombre, u.estatus, u.mac, "
                           "u.fecha_ingreso, u.id_ch from usuarios u inner join centroshipicos c "
                           "on u.id_ch = c.id_ch where u.usuario = ?"),
            {buscado});
    const auto rs = rs_usuarios;
    if (rs->eof()) {
        ui::msgBox(MensajeNoValido, ui::Buttons::Ok, ui::Icon::Critical, TituloInicio, this);
        txtPassword->setFocus();
        txtPassword->selectAll();
        return;
    }
    // 5. The session takes the row.
    id_usuario_actual = rs->field(QStringLiteral("id_usuario")).toString();
    usuario_actual = rs->field(QStringLiteral("usuario")).toString();
    clave_usuario_actual = rs->field(QStringLiteral("clave")).toString();
    id_ch_actual = rs->field(QStringLiteral("id_ch")).toInt();
    nivel_usuario_actual = rs->field(QStringLiteral("nivel")).toString();
    nombre_usuario_actual = rs->field(QStringLiteral("nombre")).toString();
    const QString estatus = rs->field(QStringLiteral("estatus")).toString();
    const db::Field macGuardada = rs->field(QStringLiteral("mac"));
    const db::Field fechaIngreso = rs->field(QStringLiteral("fecha_ingreso"));

    // 6. Suspended account.
    if (estatus == QStringLiteral("Baja")) {
        ui::msgBox(QStringLiteral("Su cuenta se encuetra suspendida,Comuniquese con el Administrador"),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("DEPARTAMENTO DE COBRANZA"), this);
        TerminarPrograma();
        return;
    }

    // 7. The password: a stored hash, or an older row's enciphered text.
    const QString clave = txtPassword->text();
    bool claveCorrecta = false;
    bool rehacerHash = false;
    if (EsHashClave(clave_usuario_actual)) {
        claveCorrecta = VerificarClave(clave, clave_usuario_actual);
    } else if (!clave_usuario_actual.isEmpty()) {
        // An empty stored password never lets anybody in.
        claveCorrecta = Desencriptar(clave_usuario_actual, ClaveFija()) == clave;
        rehacerHash = claveCorrecta;
    }
    if (!claveCorrecta || usuario_actual != buscado) {
        claveInvalida(buscado);
        return;
    }

    // 8. The centre, and one workstation per user and business day.
    Consultar(QStringLiteral("select * from centroshipicos where id_ch = ?"), {id_ch_actual});
    nombre_ch_actual = rs_consulta->field(QStringLiteral("ch")).toString();
    const db::Field bloqueo = rs_consulta->field(QStringLiteral("bloqueo"));
    if (!bloqueo.isNull() && bloqueo.toInt() == 1 && nivel_usuario_actual != NivelUsuario::AdministradorOculto &&
        !macGuardada.isNull() && !macGuardada.toString().isEmpty() && macGuardada.toString() != mac &&
        !fechaIngreso.isNull() && fechaIngreso.toDate() == fecha) {
        ui::msgBox(QStringLiteral("Esta Sesión ya fue abierta en otra pc, Comuniquese con el Administrador"),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Control Manager"), this);
        TerminarPrograma();
        return;
    }

    // 9. The stamp; an older enciphered password is replaced by its hash in
    // the same transaction.
    db::transact(conexion_central, [&] {
        if (rehacerHash) {
            const QString hash = HashClave(clave);
            Ejecutar(QStringLiteral("update usuarios set clave = ? where id_usuario = ?"),
                     {db::Secret(hash), id_usuario_actual});
            clave_usuario_actual = hash;
        }
        Ejecutar(QStringLiteral("update usuarios set fecha_ingreso = ?, hora_ingreso = ?, mac = ?, ip_pc = '', "
                                "version = ? where usuario = ? limit 1"),
                 {fecha, QTime::currentTime(), mac, VersionPrograma, usuario_actual});
    });

    // 10. The main window takes over.
    close();
    Q_EMIT ingresoAceptado();
}
