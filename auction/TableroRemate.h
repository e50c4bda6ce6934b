// The auction board without its window: its rows (the horse of each, none
// in a row past the race's last horse, and whether it runs, was
// invalidated or scratched), the text every bid, buyer and pot cell shows
// and what it was last stored as, how each cell stands against the server,
// the round totals and the board total, the centre's percentage, the check
// of a typed bid or pot and what a refresh of the board changes. The window
// shows this model and hands it what is typed; tests drive it alone.
//
// The totals count only what is stored: each bid and the pot as last
// loaded, refreshed or stored, never the text a cell shows while it is
// typed in or after a store failed. A row without a horse takes no entry.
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
#include <utility>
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

// A row of the board: its horse (none in a row past the race's last horse)
// and its state.
struct FilaTablero {
    qlonglong id_carrera = 0;  // the horse's auction row; 0: no horse
    int nu_caballo = 0;
    QString caballo;
    bool retirado = false;    // scratched on the race card
    bool invalidado = false;  // invalidated on the board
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

    // Row i (0 to 15).
    const FilaTablero& fila(int i) const { return filas_[static_cast<std::size_t>(i)]; }
    // Whether row i holds a horse: only such a row takes entry.
    bool conCaballo(int i) const { return fila(i).id_carrera > 0; }
    // Whether row i's horse is out of the auction (invalidated or scratched).
    bool fuera(int i) const { return fila(i).invalidado || fila(i).retirado; }
    // Whether a round's buyer of row i, as it shows, is the house.
    bool casa(int tanda, int i) const;

    // A cell's text as it shows now.
    const QString& texto(CeldaTablero c) const { return celda(c).texto; }
    // The text the cell was last loaded with, refreshed to or stored as: a
    // cell whose text differs holds a change not stored yet (it is being
    // typed in, or its store failed).
    const QString& guardado(CeldaTablero c) const { return celda(c).guardado; }
    // The amount a bid or the pot holds as stored.
    Monto montoGuardado(CeldaTablero c) const { return celda(c).monto; }
    EstadoCelda estado(CeldaTablero c) const { return celda(c).estado; }
    // Whether a cell takes typing: the pot, and the cells of a row with a
    // horse.
    bool tomaEntrada(CeldaTablero c) const { return c.esPote() || conCaballo(c.fila); }

    // What the user typed (not stored; the totals do not change). A cell of
    // a row without a horse takes nothing: false, and it keeps its text.
    bool escribir(CeldaTablero c, const QString& texto);
    // A text loaded from the server or put by the board: shown and taken as
    // stored, the cell marked stored. A bid's or the pot's text is an amount.
    void fijar(CeldaTablero c, const QString& texto);
    // Marks a cell; true when its mark changed (a failed store is told once).
    bool marcar(CeldaTablero c, EstadoCelda estado);
    // A store of `texto` went through (or the server already held its
    // amount): it is the cell's stored text, and the totals count it.
    void guardada(CeldaTablero c, const QString& texto);
    // Every row without a horse, every cell empty and stored empty.
    void limpiar();
    // A race's rows (at most 16, in board order) and its pot, as stored. A
    // scratched horse's bids and buyers show empty (its load empties them
    // in its stored row).
    void cargar(const EstadoRemate& estado);

    // Row states. A scratched row's bids and buyers are empty, as the
    // scratch stores them, and it loses an invalidated mark on the board.
    void ponerRetirado(int i, bool retirado);
    // The horse was invalidated: bids empty, buyers "INV", as stored.
    void invalidar(int i);
    // The invalidated mark was taken off (bids and buyers stay).
    void restaurar(int i);

    // A typed bid or pot the board takes: its amount, or why it is refused
    // (a text that is no amount, one beyond what an amount column holds, or
    // a changed amount the board's totals cannot hold), as the user is told.
    struct Aceptacion {
        std::optional<Monto> monto;
        QString aviso;
    };
    Aceptacion aceptar(CeldaTablero c) const;

    // The round totals and the board total, as the board shows them: a
    // round's total follows its stored bids (TotalTanda), the board total
    // both round totals and the stored pot; a total that would pass what an
    // amount holds keeps its text.
    const QString& total(int tanda) const { return tanda == 1 ? total1_ : total2_; }
    const QString& totalTablero() const { return totalTablero_; }
    // After a percentage change: the rounded round total (TotalTandaRedondeado).
    void calcularRedondeado(int tanda);
    // The pot that makes the board total `final` (the pot rounding);
    // nothing when it cannot be made.
    std::optional<Monto> poteParaFinal(Monto final) const;

    // A cell read afresh from the server: `nuevo` is what is stored, and the
    // totals count it. The cell shows it unless it holds a change not
    // stored yet (typed in, or a store that failed), which keeps its text;
    // one that shows `nuevo` is then stored. The focus alone keeps nothing.
    void refrescar(CeldaTablero c, const QString& nuevo);
    // The refresh of the whole board from a read of its race: each row's
    // scratch and invalidation and its cells, the rows the board shows by
    // their keys (a row read for another horse is left), and the pot.
    void refrescar(const EstadoRemate& estado);

private:
    struct Celda {
        QString texto;
        QString guardado;
        Monto monto;  // a bid's or the pot's stored amount
        EstadoCelda estado = EstadoCelda::Guardada;
    };
    Celda& celda(CeldaTablero c);
    const Celda& celda(CeldaTablero c) const;
    // The stored text (and amount) of a cell, without touching what it shows.
    void ponerGuardado(CeldaTablero c, const QString& texto);
    // The stored bids of a round; `cambio` in place of one cell's.
    std::vector<Monto> pujasGuardadas(int tanda, std::optional<std::pair<CeldaTablero, Monto>> cambio = {}) const;
    // A row's four cells, fixed.
    void fijarFila(int i, const QString& t1, const QString& m1, const QString& t2, const QString& m2);
    void calcularTanda(int tanda);
    void calcularTablero();

    std::shared_ptr<MemoriaTablero> memoria_;
    Monto porcentaje_;
    std::array<FilaTablero, N> filas_{};
    std::array<std::array<Celda, N>, 4> celdas_{};  // Tanda1, Mesa1, Tanda2, Mesa2
    Celda pote_;
    QString total1_, total2_, totalTablero_;
};
