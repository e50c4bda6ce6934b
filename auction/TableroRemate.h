// The auction board without its window: the text of every bid, buyer and
// pot cell and the text it was last stored as, how each cell stands against
// the server, the round totals and the board total, the centre's
// percentage, the check of a typed bid or pot and what a refresh of the
// board may change. The window shows this model and hands it what is
// typed; tests drive it alone.
//
// The board's race and the guard of the percentage change outlive a window:
// they live in a MemoriaTablero that every board window of the run shares.
#pragma once

#include "auction/Remates.h"
#include "core/BloqueoClave.h"
#include "core/Monto.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

// The board's race.
struct ValoresTablero {
    int carreraremate = 0;
    int idhipodromoremate = 0;
    QString fecharemate;  // 'YYYY-MM-DD'
    int cerradoremate = 0;
    int noaut3tremate = 0;
};

// What the board keeps for the whole run, whichever window shows it: its
// race (a window closed and shown again continues from the race last shown)
// and the percentage change's guard against guessing the password (closing
// the window does not clear it).
struct MemoriaTablero {
    ValoresTablero valores;
    // The percentage change's guard: the centre's manager password, counted
    // in the central database for the session's centre.
    BloqueoClave bloqueo{BloqueoClave::DelCentro(QStringLiteral("porcentaje_remate"))};
};

// A cell of the board that takes entry: a row's round-1 or round-2 bid or
// buyer, or the pot.
enum class ColumnaTablero { Tanda1, Mesa1, Tanda2, Mesa2, Pote };
struct CeldaTablero {
    ColumnaTablero columna = ColumnaTablero::Pote;
    int fila = 0;  // 0 to 15; 0 for the pot

    static CeldaTablero Puja(int tanda, int fila)
    {
        return {tanda == 1 ? ColumnaTablero::Tanda1 : ColumnaTablero::Tanda2, fila};
    }
    static CeldaTablero Comprador(int tanda, int fila)
    {
        return {tanda == 1 ? ColumnaTablero::Mesa1 : ColumnaTablero::Mesa2, fila};
    }
    static CeldaTablero Pote() { return {}; }
    bool esPuja() const { return columna == ColumnaTablero::Tanda1 || columna == ColumnaTablero::Tanda2; }
    bool esPote() const { return columna == ColumnaTablero::Pote; }
    bool operator==(const CeldaTablero&) const = default;
};

class TableroRemate {
public:
    static constexpr int N = FilasTablero;
    enum class EstadoCelda { Guardada, NoGuardada };

    // A board of its own memory, or one sharing the run's memory.
    explicit TableroRemate(std::shared_ptr<MemoriaTablero> memoria = nullptr);

    ValoresTablero& valores() { return memoria_->valores; }
    const ValoresTablero& valores() const { return memoria_->valores; }
    BloqueoClave& bloqueo() { return memoria_->bloqueo; }
    // The clock the guard is measured on (tests move it).
    RelojBloqueo reloj = RelojServidor;

    // The centre's auction percentage the round totals take off (12,5 is
    // 12,5 %), held exactly. Changing it recomputes nothing: a percentage
    // change asks for the rounded totals itself.
    Monto porcentaje() const { return porcentaje_; }
    void ponerPorcentaje(Monto p) { porcentaje_ = p; }

    // A cell's text as it shows now.
    const QString& texto(CeldaTablero c) const { return celda(c).texto; }
    // The text the cell was last loaded with, refreshed to or stored as: a
    // cell whose text differs holds a change not stored yet.
    const QString& guardado(CeldaTablero c) const { return celda(c).guardado; }
    EstadoCelda estado(CeldaTablero c) const { return celda(c).estado; }
    // The texts of a round's 16 bid cells.
    std::vector<QString> pujas(int tanda) const;

    // What the user typed (not stored): the totals follow when the text
    // changed.
    void escribir(CeldaTablero c, const QString& texto);
    // A text loaded from the server or put by the board: shown and taken as
    // stored, the cell marked stored.
    void fijar(CeldaTablero c, const QString& texto);
    // Marks a cell; true when its mark changed (a failed store is told once).
    bool marcar(CeldaTablero c, EstadoCelda estado);
    // A store of `texto` went through: it is the cell's stored text.
    void guardada(CeldaTablero c, const QString& texto);
    // Every cell empty and stored empty.
    void limpiar();
    // A race's rows (at most 16, in board order) and its pot, as stored.
    void cargar(const EstadoRemate& estado);

    // A typed bid or pot the board takes: its amount, or why it is refused
    // (a text that is no amount, one beyond what an amount column holds, or
    // a changed amount the board's totals cannot hold), as the user is told.
    struct Aceptacion {
        std::optional<Monto> monto;
        QString aviso;
    };
    Aceptacion aceptar(CeldaTablero c) const;

    // The round totals and the board total, as the board shows them. A
    // round's total follows its bids (TotalTanda) and keeps its text while
    // a bid cannot be read; the board total follows both and the pot.
    const QString& total(int tanda) const { return tanda == 1 ? total1_ : total2_; }
    const QString& totalTablero() const { return totalTablero_; }
    // After a percentage change: the rounded round total (TotalTandaRedondeado).
    void calcularRedondeado(int tanda);
    // The pot that makes the board total `final` (the pot rounding);
    // nothing when it cannot be made.
    std::optional<Monto> poteParaFinal(Monto final) const;

    // A cell read afresh from the server shows `nuevo` unless it is being
    // typed in (`conFoco`) or holds a change not stored yet; a cell that
    // already shows it is stored again. True when the cell is to take
    // `nuevo` (the board then fixes it).
    bool refrescar(CeldaTablero c, const QString& nuevo, bool conFoco);

private:
    struct Celda {
        QString texto;
        QString guardado;
        EstadoCelda estado = EstadoCelda::Guardada;
    };
    Celda& celda(CeldaTablero c);
    const Celda& celda(CeldaTablero c) const;
    void calcularTanda(int tanda);
    void calcularTablero();

    std::shared_ptr<MemoriaTablero> memoria_;
    Monto porcentaje_;
    std::array<std::array<Celda, N>, 4> filas_{};  // Tanda1, Mesa1, Tanda2, Mesa2
    Celda pote_;
    QString total1_, total2_, totalTablero_;
};
