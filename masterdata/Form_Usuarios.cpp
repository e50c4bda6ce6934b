#include "masterdata/Form_Usuarios.h"
#include "core/Apariencia.h"

#include "core/Claves.h"
#include "core/ModuloDatos.h"
#include "core/Sesion.h"
#include "core/Utilidades.h"
#include "core/Ventanas.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Focus.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

const QString Form_Usuarios::MensajeCentroInvalido = QStringLiteral("DEBE SELECCIONAR UN CH VALIDO");
const QString Form_Usuarios::MensajeUsuarioExiste = QStringLiteral("  Ya exíste en otro usuario con este grupo");
const QString Form_Usuarios::MensajeNoExiste =
    QStringLiteral("No existe ningún usuario con el nombre escrito: no se hizo ningún cambio.");

namespace {


// The user columns of the centre grid: every column but the password.
const QString kColumnasGrid = QStringLiteral(
    "u.usuario, u.estatus, u.id_ch, u.nombre, u.nivel, u.id_usuario, u.mac, u.fecha_ingreso, u.ip_pc, "
    "u.hora_ingreso, u.version");

QStringList nivelesDe(const QString& nivelActual)
{
    if (nivelActual == NivelUsuario::Administrador)
        return {NivelUsuario::Administrador, NivelUsuario::Gerente, NivelUsuario::Taquilla, NivelUsuario::Subasta,
                NivelUsuario::Supervisor};
    return {NivelUsuario::Taquilla, NivelUsuario::Subasta, NivelUsuario::Gerente, NivelUsuario::Supervisor,
            NivelUsuario::Administrador};
}

}  // namespace

Form_Usuarios::Form_Usuarios(QWidget* parent) : Mantenimiento(Reglas::Usuarios, true, parent)
{
    setObjectName(QStringLiteral("Form_Usuarios"));
    setWindowTitle(QStringLiteral("CONTROL DE USUARIOS"));
    ui::setBackColor(this, 0x00400040);
    resize(ui::twipsToPixels(13080), ui::twipsToPixels(660 + 7455));
    FijarColocacion(Colocacion::Maximizada);

    CrearBarra(13080);
    CrearMenuAcciones({QStringLiteral("Nuevo"), QStringLiteral("Guardar"), QStringLiteral("Modificar"),
                       QStringLiteral("Buscar"), QStringLiteral("Eliminar"), QStringLiteral("Cancelar"),
                       QStringLiteral("Salir")});
    Frame_Principal = new QFrame(this);
    Frame_Principal->setObjectName(QStringLiteral("Frame_Principal"));
    ui::placeTwips(Frame_Principal, 0, 660, 12855, 7455);
    ui::setBackColor(Frame_Principal, 0x00400040);
    QFrame* f = Frame_Principal;

    const QFont fuente = ui::designFont(QStringLiteral("Times New Roman"), 9.75, true);
    const struct {
        int indice;
        const char* texto;
        int y;
    } etiquetas[] = {
        {0, "Usuario", 600}, {1, "Contraseña", 1080}, {5, "Nombre", 1560}, {3, "Estatus", 2040},
        {2, "Centro Hípico", 2400}, {4, "Nivel", 2760}, {8, "Ultimo Ingreso", 3120},
    };
    for (const auto& e : etiquetas) {
        auto* l = new QLabel(QString::fromUtf8(e.texto), f);
        l->setObjectName(QStringLiteral("Label1(%1)").arg(e.indice));
        l->setFont(fuente);
        ui::setForeColor(l, 0x00FFFFFF);
        ui::placeTwips(l, 240, e.y, 1935, 345);
        Label1[e.indice] = l;
    }

    const int largos[3] = {10, 8, 15};
    for (int i = 0; i < 3; ++i) {
        auto* t = new QLineEdit(f);
        t->setObjectName(QStringLiteral("Text_datos(%1)").arg(i));
        t->setFont(fuente);
        t->setEnabled(false);
        ui::placeTwips(t, 2280, 600 + 480 * i, 3375, 405);
        Text_datos.push_back(t);
    }
    // The password box never receives a stored value: it holds only what
    // is typed.
    Text_datos[1]->setEchoMode(QLineEdit::Password);

    Combo_estatus = NuevaLista(f, QStringLiteral("Combo_estatus"));
    Combo_estatus->addItems({QStringLiteral("Activo"), QStringLiteral("Baja")});
    ui::placeTwips(Combo_estatus, 2280, 2040, 2175, 345);
    Combo_grupo = NuevaLista(f, QStringLiteral("Combo_grupo"));
    ui::placeTwips(Combo_grupo, 2280, 2400, 2175, 345);
    Combo_nivel = NuevaLista(f, QStringLiteral("Combo_nivel"));
    Combo_nivel->addItems(nivelesDe(QString()));
    ui::placeTwips(Combo_nivel, 2280, 2760, 2175, 345);
    for (QComboBox* c : {Combo_estatus, Combo_grupo, Combo_nivel}) {
        c->setFont(fuente);
        c->setCurrentIndex(-1);
    }

    DTPicker1 = new QDateEdit(f);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker1->setCalendarPopup(true);
    DTPicker1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DTPicker1->setDate(QDate::currentDate());
    ui::placeTwips(DTPicker1, 2280, 3120, 2175, 375);
    DTPicker1->hide();
    Label1[8]->hide();

    CrearNavegacion(f, 2280, 3960);

    Line1 = new QFrame(f);
    Line1->setFrameShape(QFrame::VLine);
    ui::setBackColor(Line1, 0x00FFFFFF);
    ui::placeTwips(Line1, 5760, 120, 15, 7320);

    Label1[6] = new QLabel(QStringLiteral("Hípico"), f);
    Label1[6]->setObjectName(QStringLiteral("Label1(6)"));
    Label1[6]->setFont(fuente);
    ui::setForeColor(Label1[6], 0x00FFFFFF);
    ui::placeTwips(Label1[6], 5880, 240, 6735, 345);
    Combo_Carreras2 = NuevaLista(f, QStringLiteral("Combo_Carreras2"));
    Combo_Carreras2->setFont(ui::designFont(QStringLiteral("Times New Roman"), 12, true));
    ui::placeTwips(Combo_Carreras2, 5880, 600, 6735, 405);

    const struct {
        QPushButton** boton;
        const char* nombre;
        const char* texto;
        quint32 color;
        int x;
        void (Form_Usuarios::*click)();
    } comandos[] = {
        {&Command1, "Command1", "Suspender", 0x000000FF, 5880, &Form_Usuarios::Command1_Click},
        {&Command2, "Command2", "Activar", 0x0000C000, 6960, &Form_Usuarios::Command2_Click},
        {&Command3, "Command3", "Limpiar", 0x0000FFFF, 8040, &Form_Usuarios::Command3_Click},
    };
    for (const auto& c : comandos) {
        auto* b = new QPushButton(QString::fromLatin1(c.texto), f);
        b->setObjectName(QString::fromLatin1(c.nombre));
        ui::setBackColor(b, c.color);
        ui::placeTwips(b, c.x, 1080, 975, 375);
        connect(b, &QPushButton::clicked, this, c.click);
        *c.boton = b;
    }

    DataGrid_Usuarios = new ui::DataGrid(f);
    DataGrid_Usuarios->setObjectName(QStringLiteral("DataGrid_Usuarios"));
    ui::placeTwips(DataGrid_Usuarios, 5880, 1560, 6735, 5775);
    connect(DataGrid_Usuarios, &ui::DataGrid::rowClicked, this, &Form_Usuarios::DataGrid_Usuarios_Click);

    for (int i = 0; i < 3; ++i)
        LimitarEscritura(Text_datos[i], largos[i]);
    ConfigTeclas teclas;
    teclas.enterHasta = 2;
    teclas.despues = Combo_estatus;
    ConfigurarTextos(0x00F8D8A9, teclas);
    FijarBuscar({true, QStringLiteral("Ingrese el grupo del usuario a buscar "), QStringLiteral("usuario"),
                 QStringLiteral("El número del código no existe")});

    ui::onFocusChange(Combo_grupo, [this] { Proteger([this] { LlenarCentros(Combo_grupo); }); }, {});
    ui::onFocusChange(Combo_Carreras2, [this] { Proteger([this] { LlenarCentros(Combo_Carreras2); }); }, {});
    connect(Combo_Carreras2, &QComboBox::activated, this, [this](int) { Combo_Carreras2_Click(); });
}

void Form_Usuarios::Form_Load()
{
    CentrarFrame(Frame_Principal);
    Combo_nivel->clear();
    Combo_nivel->addItems(nivelesDe(nivel_usuario_actual));
    Combo_nivel->setCurrentIndex(-1);
    if (nivel_usuario_actual == NivelUsuario::Administrador) {
        // Every user but the hidden administrators.
        rs_lista = conexion_central->query(
            QStringLiteral("select * from usuarios where nivel collate utf8mb4_bin <> ? order by id_usuario"),
            {NivelUsuario::AdministradorOculto});
    } else {
        // The hidden administrator browses his own account.
        rs_lista = conexion_central->query(QStringLiteral("select * from usuarios where usuario = ?"),
                                           {usuario_actual});
    }
}

void Form_Usuarios::LlenarCentros(QComboBox* combo)
{
    const QString texto = combo->currentText();
    combo->clear();
    Consultar(QStringLiteral("select * from centroshipicos"));
    const auto rs = rs_consulta;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        combo->addItem(rs->field(QStringLiteral("ch")).toString());
    combo->setCurrentIndex(-1);
    combo->setEditText(texto);
    ui::setBackColor(combo, ui::FocusYellow);
}

void Form_Usuarios::Llenar_datagrip()
{
    Consultar(QStringLiteral("select %1, c.* from usuarios u inner join centroshipicos c on c.id_ch = u.id_ch "
                             "where c.ch = ? order by u.id_usuario")
                  .arg(kColumnasGrid),
              {Combo_Carreras2->currentText()});
    DataGrid_Usuarios->setRecordset(rs_consulta);
}

void Form_Usuarios::Combo_Carreras2_Click()
{
    Proteger([this] { Llenar_datagrip(); });
}

void Form_Usuarios::DataGrid_Usuarios_Click()
{
    Proteger([this] {
        const QString usuario = DataGrid_Usuarios->keyText();
        rs_lista = conexion_central->query(QStringLiteral("select * from usuarios where usuario = ?"), {usuario});
        if (!ListaConFilas(rs_lista))
            return;
        Botones_Libres();
        Desbloqueo();
        DTPicker1->show();
        Label1[8]->show();
        Mostrar();
    });
}

void Form_Usuarios::LIMPIAR()
{
    for (QLineEdit* t : Text_datos)
        t->clear();
    for (QComboBox* c : {Combo_estatus, Combo_grupo, Combo_nivel}) {
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    Text_datos[0]->setFocus(Qt::OtherFocusReason);
}

void Form_Usuarios::Desbloqueo()
{
    for (QLineEdit* t : Text_datos)
        t->setEnabled(true);
    for (QComboBox* c : {Combo_estatus, Combo_grupo, Combo_nivel})
        c->setEnabled(true);
}

void Form_Usuarios::Bloquear_Text()
{
    for (QLineEdit* t : Text_datos)
        t->setEnabled(false);
    for (QComboBox* c : {Combo_estatus, Combo_grupo, Combo_nivel})
        c->setEnabled(false);
}

void Form_Usuarios::Mostrar()
{
    LIMPIAR();
    Botones_Libres();
    const db::RecordsetPtr rs = rs_lista;
    if (!rs || rs->eof())
        return;
    Text_datos[0]->setText(rs->field(QStringLiteral("usuario")).toString());
    // The stored password is a hash: the box stays empty, and a change
    // that leaves it empty keeps the stored password.
    Text_datos[2]->setText(rs->field(QStringLiteral("nombre")).toString());
    Combo_estatus->setEditText(rs->field(QStringLiteral("estatus")).toString());
    const qlonglong id_ch = rs->field(QStringLiteral("id_ch")).toLongLong();
    const QString nivel = rs->field(QStringLiteral("nivel")).toString();
    const db::Field fecha = rs->field(QStringLiteral("fecha_ingreso"));
    DTPicker1->setDate(fecha.isNull() ? QDate::currentDate() : fecha.toDate());
    Combo_nivel->setEditText(nivel);
    Consultar2(QStringLiteral("select * from centroshipicos where id_ch = ?"), {id_ch});
    const auto centro = rs_consulta2;
    Combo_grupo->setEditText(centro->eof() ? QString() : centro->field(QStringLiteral("ch")).toString());
}

bool Form_Usuarios::CentroElegido(qlonglong& id_ch)
{
    Consultar2(QStringLiteral("select * from centroshipicos where ch = ?"), {Combo_grupo->currentText()});
    const auto rs = rs_consulta2;
    if (rs->eof()) {
        ui::msgBox(MensajeCentroInvalido, ui::Buttons::Ok, ui::Icon::Critical, TituloValidacionDatos, this);
        return false;
    }
    id_ch = rs->field(QStringLiteral("id_ch")).toLongLong();
    return true;
}

void Form_Usuarios::Guardar()
{
    qlonglong id_ch = 0;
    if (!CentroElegido(id_ch))
        return;
    const QString usuario = Text_datos[0]->text();
    // Names are unique whatever their letter case, as the table's key is.
    Consultar2(QStringLiteral("select usuario from usuarios where usuario = ?"), {usuario});
    if (!rs_consulta2->eof()) {
        ui::msgBox(MensajeUsuarioExiste, ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Información"), this);
        return;
    }
    const QString clave = Text_datos[1]->text();
    const QString estatus = Combo_estatus->currentText();
    const QString nivel = Combo_nivel->currentText();
    if (usuario.isEmpty() || clave.isEmpty() || estatus.isEmpty() || Combo_grupo->currentText().isEmpty() ||
        nivel.isEmpty()) {
        ui::msgBox(MensajeRequeridos, ui::Buttons::Ok, ui::Icon::Critical, TituloRequeridos, this);
        if (usuario.isEmpty())
            MarcarRequerido(Text_datos[0]);
        if (clave.isEmpty())
            MarcarRequerido(Text_datos[1]);
        if (estatus.isEmpty())
            MarcarRequerido(Combo_estatus);
        return;
    }
    try {
        conexion_central->execute(
            QStringLiteral("insert into usuarios (usuario, clave, estatus, id_ch, nombre, nivel, mac, fecha_ingreso, "
                           "ip_pc, hora_ingreso, version) values (?, ?, ?, ?, ?, ?, '', ?, '', NULL, NULL)"),
            {usuario, db::Secret(HashClave(clave)), estatus, id_ch, Text_datos[2]->text(), nivel,
             QDate::currentDate()});
    } catch (const db::DbError& e) {
        if (e.sqlState() == QLatin1String("23000")) {  // taken meanwhile from another workstation
            ui::msgBox(MensajeUsuarioExiste, ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Información"), this);
            return;
        }
        throw;
    }
    Llenar_datagrip();
    ui::msgBox(QStringLiteral("Los datos fueron almacenados satisfactoriamente"), ui::Buttons::Ok,
               ui::Icon::Information, TituloInformacion, this);
    LIMPIAR();
    AplicarCambios(Operacion::Guardar);
}

void Form_Usuarios::Modificar()
{
    qlonglong id_ch = 0;
    if (!CentroElegido(id_ch))
        return;
    const QString usuario = Text_datos[0]->text();
    const QString clave = Text_datos[1]->text();
    qlonglong filas = 0;
    if (!usuario.isEmpty()) {
        db::Params valores = {Combo_estatus->currentText(), id_ch, Text_datos[2]->text(), Combo_nivel->currentText(),
                              DTPicker1->date()};
        QString sql = QStringLiteral("update usuarios set estatus = ?, id_ch = ?, nombre = ?, nivel = ?, "
                                     "fecha_ingreso = ?");
        if (!clave.isEmpty()) {
            sql += QStringLiteral(", clave = ?");
            valores.push_back(db::Secret(HashClave(clave)));
        }
        sql += QStringLiteral(" where usuario = ?");
        valores.push_back(usuario);
        filas = conexion_central->execute(sql, valores);
    }
    if (!AvisarResultado(filas, MensajeNoExiste, QStringLiteral("Los datos fueron Modificados satisfactoriamente")))
        return;
    Llenar_datagrip();
    LIMPIAR();
    AplicarCambios(Operacion::Modificar);
    DTPicker1->hide();
    Label1[8]->hide();
}

void Form_Usuarios::Eliminar()
{
    if (!ConfirmarEliminar())
        return;
    const QString usuario = Text_datos[0]->text();
    const qlonglong filas =
        usuario.isEmpty()
            ? 0
            : conexion_central->execute(QStringLiteral("delete from usuarios where usuario = ? limit 1"), {usuario});
    if (filas > 0)
        Llenar_datagrip();
    if (!AvisarResultado(filas, MensajeNoExiste, QStringLiteral("El Registro fue Eliminado Satisfactoriamente")))
        return;
    AplicarCambios(Operacion::Eliminar);
    LIMPIAR();
}

void Form_Usuarios::ComandoCentro(const QString& sql)
{
    Proteger([this, sql] {
        conexion_central->execute(sql, {Combo_Carreras2->currentText()});
        Llenar_datagrip();
    });
}

void Form_Usuarios::Command1_Click()
{
    ComandoCentro(QStringLiteral("update usuarios set estatus = 'Baja' "
                                 "where id_ch in (select id_ch from centroshipicos where ch = ?)"));
}

void Form_Usuarios::Command2_Click()
{
    ComandoCentro(QStringLiteral("update usuarios set estatus = 'Activo' "
                                 "where id_ch in (select id_ch from centroshipicos where ch = ?)"));
}

void Form_Usuarios::Command3_Click()
{
    ComandoCentro(QStringLiteral("update usuarios set mac = '', ip_pc = '' "
                                 "where id_ch in (select id_ch from centroshipicos where ch = ?)"));
}

void Form_Usuarios::closeEvent(QCloseEvent* ev)
{
    RestaurarMenuPrincipal(FormaRestauracion::Completa);
    Mantenimiento::closeEvent(ev);
}
