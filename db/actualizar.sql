-- Brings a central database made by an earlier version up to the current
-- schema. Safe to run again: each step does nothing when already done.

-- Ticket keys from a sequence: a sale takes its ticket's key before it
-- writes the row. The sequence goes on after the highest key in use and
-- never goes back.
CREATE SEQUENCE IF NOT EXISTS seq_ma_principal START WITH 1 INCREMENT BY 0 MINVALUE 1 NOCACHE NOCYCLE;
-- A sequence made by an earlier version steps by 1 with a cache, which a
-- cluster refuses: it steps by the server's own increment from now on,
-- without a cache, going on from the next key it would have given.
SET @proxima = (SELECT IF(increment <> 0 OR cache_size <> 0, NEXT VALUE FOR seq_ma_principal, NULL) FROM seq_ma_principal);
ALTER SEQUENCE seq_ma_principal INCREMENT BY 0 NOCACHE;
INSERT INTO seq_ma_principal
  SELECT @proxima, minimum_value, maximum_value, start_value, increment, cache_size, cycle_option, cycle_count
  FROM seq_ma_principal WHERE @proxima IS NOT NULL;
INSERT INTO seq_ma_principal
  SELECT COALESCE(MAX(p.numero), 0) + 1, s.minimum_value, s.maximum_value,
         s.start_value, s.increment, s.cache_size, s.cycle_option, s.cycle_count
  FROM seq_ma_principal s LEFT JOIN ma_principal p ON 1 = 1
  GROUP BY s.next_not_cached_value, s.minimum_value, s.maximum_value, s.start_value, s.increment, s.cache_size,
           s.cycle_option, s.cycle_count
  HAVING COALESCE(MAX(p.numero), 0) + 1 > s.next_not_cached_value;
-- The key column has no default (an earlier version took NEXT VALUE FOR the
-- sequence, or an auto-increment): every insert names its key, taken from
-- the sequence first, and MariaDB 10.11 breaks when an insert into a table
-- with a sequence default is prepared once and executed again under load.
ALTER TABLE ma_principal MODIFY numero BIGINT NOT NULL;

-- The exotic ticket tables (exacta, trifecta, superfecta and picks), for a
-- database made before the exotic sale; the same definitions as central.sql.
-- ma_exoticas: one row per exotic (exacta 2, trifecta 3, superfecta 4) or
-- pick (5 to 9) ticket, 22 columns in the order of the positional insert
-- the sale has always used), typed as ma_principal: BIGINT key and code,
-- VARBINARY seals ('0' = not sealed), fecha_cobro NULL until paid, estatus
-- 0-4. Its keys come from seq_ma_exoticas: the sale takes the next value
-- in its first read (with the configuration and the race rows), writes the
-- row whole with its key, code (prefix 2) and seals, and looks it up by
-- that key when the reply to its write is lost. The key column has no
-- default, as ma_principal's.
-- cantidad is the whole quantity (1 to 9999), factor the unit price.
CREATE SEQUENCE IF NOT EXISTS seq_ma_exoticas START WITH 1 INCREMENT BY 0 MINVALUE 1 NOCACHE NOCYCLE;
-- Without a cache, as seq_ma_principal.
SET @proxima = (SELECT IF(increment <> 0 OR cache_size <> 0, NEXT VALUE FOR seq_ma_exoticas, NULL) FROM seq_ma_exoticas);
ALTER SEQUENCE seq_ma_exoticas INCREMENT BY 0 NOCACHE;
INSERT INTO seq_ma_exoticas
  SELECT @proxima, minimum_value, maximum_value, start_value, increment, cache_size, cycle_option, cycle_count
  FROM seq_ma_exoticas WHERE @proxima IS NOT NULL;
CREATE TABLE IF NOT EXISTS ma_exoticas (
  id_exotica    BIGINT        NOT NULL,
  id_ch         INT           NOT NULL DEFAULT 0,
  fecha         DATE          NOT NULL,
  jugada        VARCHAR(255)  NOT NULL DEFAULT '',
  monto         DECIMAL(12,2) NOT NULL DEFAULT 0,
  cobrado       DECIMAL(14,2) NOT NULL DEFAULT 0,
  estatus       TINYINT       NOT NULL DEFAULT 0,
  fecha_cobro   DATE          NULL,
  id_hipodromo  INT           NOT NULL DEFAULT 0,
  carrera       INT           NOT NULL DEFAULT 0,
  llave1        VARBINARY(64) NOT NULL DEFAULT '0',
  llave2        VARBINARY(64) NOT NULL DEFAULT '0',
  llave5        VARBINARY(64) NOT NULL DEFAULT '0',
  llave3        VARBINARY(64) NOT NULL DEFAULT '0',
  llave6        VARBINARY(64) NOT NULL DEFAULT '0',
  llave4        VARBINARY(64) NOT NULL DEFAULT '0',
  nu_boleto     BIGINT        NOT NULL DEFAULT 0,
  hora          TIME          NOT NULL,
  cantidad      INT           NOT NULL DEFAULT 0,
  id_usuario    INT           NOT NULL DEFAULT 0,
  factor        DECIMAL(12,2) NOT NULL DEFAULT 0,
  id_juego      TINYINT       NOT NULL DEFAULT 0,
  PRIMARY KEY (id_exotica),
  KEY ix_ma_exoticas_codigo (nu_boleto),
  KEY ix_ma_exoticas_carrera (fecha, id_hipodromo, carrera, id_juego),
  KEY ix_ma_exoticas_fecha_juego (fecha, id_juego, id_ch, id_usuario),
  KEY ix_ma_exoticas_usuario (id_usuario, id_exotica),
  CONSTRAINT ck_ma_exoticas_estatus CHECK (estatus BETWEEN 0 AND 4),
  CONSTRAINT ck_ma_exoticas_codigo CHECK (nu_boleto BETWEEN 0 AND 999999999999999),
  CONSTRAINT ck_ma_exoticas_juego CHECK (id_juego BETWEEN 2 AND 9)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
-- A table made by an earlier version took NEXT VALUE FOR the sequence as its
-- key's default: it has none from now on.
ALTER TABLE ma_exoticas ALTER COLUMN id_exotica DROP DEFAULT;

-- The combination rows of an exacta, trifecta and superfecta ticket, one row
-- per combination, columns in the order of the positional insert: c1..c4
-- the horse of each position, ver 1 = winning combination, ret1..ret4 1 =
-- that position's horse scratched, aptas the ticket's number of rows, monto
-- the whole ticket's amount (one combination is monto / aptas). Rows are
-- never deleted (a cancelled ticket's rows stay). The sale writes a
-- ticket's rows in one multi-row insert, in the order of its plays; the
-- key keeps that order.
CREATE TABLE IF NOT EXISTS ma_exactas_det (
  id_exactad    BIGINT        NOT NULL AUTO_INCREMENT,
  id_hipodromo  INT           NOT NULL DEFAULT 0,
  carrera       INT           NOT NULL DEFAULT 0,
  monto         DECIMAL(12,2) NOT NULL DEFAULT 0,
  c1            TINYINT       NOT NULL DEFAULT 0,
  c2            TINYINT       NOT NULL DEFAULT 0,
  fecha         DATE          NOT NULL,
  nu_boleto     BIGINT        NOT NULL DEFAULT 0,
  ver           TINYINT       NOT NULL DEFAULT 0,
  id_ch         INT           NOT NULL DEFAULT 0,
  ret1          TINYINT       NOT NULL DEFAULT 0,
  ret2          TINYINT       NOT NULL DEFAULT 0,
  aptas         INT           NOT NULL DEFAULT 0,
  PRIMARY KEY (id_exactad),
  KEY ix_ma_exactas_det_codigo (nu_boleto),
  KEY ix_ma_exactas_det_carrera (fecha, id_hipodromo, carrera)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS ma_trifecta_det (
  id_trifecta   BIGINT        NOT NULL AUTO_INCREMENT,
  id_hipodromo  INT           NOT NULL DEFAULT 0,
  carrera       INT           NOT NULL DEFAULT 0,
  monto         DECIMAL(12,2) NOT NULL DEFAULT 0,
  c1            TINYINT       NOT NULL DEFAULT 0,
  c2            TINYINT       NOT NULL DEFAULT 0,
  c3            TINYINT       NOT NULL DEFAULT 0,
  fecha         DATE          NOT NULL,
  nu_boleto     BIGINT        NOT NULL DEFAULT 0,
  ver           TINYINT       NOT NULL DEFAULT 0,
  id_ch         INT           NOT NULL DEFAULT 0,
  ret1          TINYINT       NOT NULL DEFAULT 0,
  ret2          TINYINT       NOT NULL DEFAULT 0,
  ret3          TINYINT       NOT NULL DEFAULT 0,
  aptas         INT           NOT NULL DEFAULT 0,
  PRIMARY KEY (id_trifecta),
  KEY ix_ma_trifecta_det_codigo (nu_boleto),
  KEY ix_ma_trifecta_det_carrera (fecha, id_hipodromo, carrera)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS ma_sf_det (
  id_sf         BIGINT        NOT NULL AUTO_INCREMENT,
  id_hipodromo  INT           NOT NULL DEFAULT 0,
  carrera       INT           NOT NULL DEFAULT 0,
  monto         DECIMAL(12,2) NOT NULL DEFAULT 0,
  c1            TINYINT       NOT NULL DEFAULT 0,
  c2            TINYINT       NOT NULL DEFAULT 0,
  c3            TINYINT       NOT NULL DEFAULT 0,
  c4            TINYINT       NOT NULL DEFAULT 0,
  fecha         DATE          NOT NULL,
  nu_boleto     BIGINT        NOT NULL DEFAULT 0,
  ver           TINYINT       NOT NULL DEFAULT 0,
  id_ch         INT           NOT NULL DEFAULT 0,
  ret1          TINYINT       NOT NULL DEFAULT 0,
  ret2          TINYINT       NOT NULL DEFAULT 0,
  ret3          TINYINT       NOT NULL DEFAULT 0,
  ret4          TINYINT       NOT NULL DEFAULT 0,
  aptas         INT           NOT NULL DEFAULT 0,
  PRIMARY KEY (id_sf),
  KEY ix_ma_sf_det_codigo (nu_boleto),
  KEY ix_ma_sf_det_carrera (fecha, id_hipodromo, carrera)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Dividends per unit staked with four decimals, so a halved dividend of
-- cents (6,45 typed per two units is 3,225 per unit) is stored exactly.
ALTER TABLE carreras
  MODIFY div_win1a DECIMAL(14,4) NOT NULL DEFAULT 0,
  MODIFY div_win1b DECIMAL(14,4) NOT NULL DEFAULT 0,
  MODIFY div_place1a DECIMAL(14,4) NOT NULL DEFAULT 0,
  MODIFY div_place1b DECIMAL(14,4) NOT NULL DEFAULT 0,
  MODIFY div_place2a DECIMAL(14,4) NOT NULL DEFAULT 0,
  MODIFY div_place2b DECIMAL(14,4) NOT NULL DEFAULT 0,
  MODIFY div_show1a DECIMAL(14,4) NOT NULL DEFAULT 0,
  MODIFY div_show1b DECIMAL(14,4) NOT NULL DEFAULT 0,
  MODIFY div_show2a DECIMAL(14,4) NOT NULL DEFAULT 0,
  MODIFY div_show2b DECIMAL(14,4) NOT NULL DEFAULT 0,
  MODIFY div_show3a DECIMAL(14,4) NOT NULL DEFAULT 0,
  MODIFY div_show3b DECIMAL(14,4) NOT NULL DEFAULT 0,
  MODIFY div_exacta DECIMAL(14,4) NOT NULL DEFAULT 0,
  MODIFY div_trifecta DECIMAL(14,4) NOT NULL DEFAULT 0,
  MODIFY div_superfecta DECIMAL(14,4) NOT NULL DEFAULT 0,
  MODIFY div_pick2 DECIMAL(14,4) NOT NULL DEFAULT 0,
  MODIFY div_pick3 DECIMAL(14,4) NOT NULL DEFAULT 0,
  MODIFY div_pick4 DECIMAL(14,4) NOT NULL DEFAULT 0,
  MODIFY div_pick5 DECIMAL(14,4) NOT NULL DEFAULT 0,
  MODIFY div_pick6 DECIMAL(14,4) NOT NULL DEFAULT 0;

-- The auction rows, for a database made before the auction board; the
-- same definition as central.sql.
CREATE TABLE IF NOT EXISTS carreras_remate (
  id_carrera    INT           NOT NULL AUTO_INCREMENT,
  fecha         DATE          NOT NULL,
  carrera       INT           NOT NULL DEFAULT 0,
  nu_caballo    INT           NOT NULL DEFAULT 0,
  caballo       VARCHAR(60)   NOT NULL DEFAULT '',
  tabla1        DECIMAL(14,2) NOT NULL DEFAULT 0,
  mesa1         VARCHAR(100)  NOT NULL DEFAULT '',
  tabla2        DECIMAL(14,2) NOT NULL DEFAULT 0,
  mesa2         VARCHAR(100)  NOT NULL DEFAULT '',
  pote          DECIMAL(14,2) NOT NULL DEFAULT 0,
  tablacasa     DECIMAL(14,2) NOT NULL DEFAULT 0,
  invalidado    INT           NOT NULL DEFAULT 0,
  win           INT           NOT NULL DEFAULT 0,
  segundolugar  INT           NOT NULL DEFAULT 0,
  win2          INT           NOT NULL DEFAULT 0,
  monto_casa    DECIMAL(14,2) NOT NULL DEFAULT 0,
  retirado      INT           NOT NULL DEFAULT 0,
  id_ch         INT           NOT NULL DEFAULT 0,
  porcentaje    DECIMAL(7,2)  NOT NULL DEFAULT 0,
  tabla3        DECIMAL(14,2) NOT NULL DEFAULT 0,
  tabla4        DECIMAL(14,2) NOT NULL DEFAULT 0,
  tabla5        DECIMAL(14,2) NOT NULL DEFAULT 0,
  pote2         DECIMAL(14,2) NOT NULL DEFAULT 0,
  tablacasa2    DECIMAL(14,2) NOT NULL DEFAULT 0,
  monto_casa2   DECIMAL(14,2) NOT NULL DEFAULT 0,
  id_hipodromo  INT           NOT NULL DEFAULT 0,
  mesa3         VARCHAR(100)  NOT NULL DEFAULT '',
  mesa4         VARCHAR(100)  NOT NULL DEFAULT '',
  mesa5         VARCHAR(100)  NOT NULL DEFAULT '',
  invalidado2   INT           NOT NULL DEFAULT 0,
  PRIMARY KEY (id_carrera),
  UNIQUE KEY uq_carreras_remate (fecha, id_hipodromo, carrera, id_ch, nu_caballo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The combination rows of a pick ticket (pick 2 to pick 6: ma_pks2 to
-- ma_pks6), one row per combination of one horse per leg, 10 + 2N columns in
-- the order of the positional insert: the racetrack, the first and last
-- legs' races, monto the whole ticket's amount (one combination is
-- monto / aptas), c1..cN the horse of each leg, ver the match mark of the
-- pick results, ret1..retN always 0, aptas the ticket's number of rows. The
-- sale writes a ticket's rows in one INSERT ... SELECT in the order of its
-- plays; the key keeps that order. Cancelling a pick ticket deletes its
-- rows by nu_boleto.
CREATE TABLE IF NOT EXISTS ma_pks2 (
  id_sf          BIGINT        NOT NULL AUTO_INCREMENT,
  id_hipodromo   INT           NOT NULL DEFAULT 0,
  carrera_inicio INT           NOT NULL DEFAULT 0,
  carrera_final  INT           NOT NULL DEFAULT 0,
  monto          DECIMAL(12,2) NOT NULL DEFAULT 0,
  c1             TINYINT       NOT NULL DEFAULT 0,
  c2             TINYINT       NOT NULL DEFAULT 0,
  fecha          DATE          NOT NULL,
  nu_boleto      BIGINT        NOT NULL DEFAULT 0,
  ver            TINYINT       NOT NULL DEFAULT 0,
  id_ch          INT           NOT NULL DEFAULT 0,
  ret1           TINYINT       NOT NULL DEFAULT 0,
  ret2           TINYINT       NOT NULL DEFAULT 0,
  aptas          INT           NOT NULL DEFAULT 0,
  PRIMARY KEY (id_sf),
  KEY ix_ma_pks2_codigo (nu_boleto),
  KEY ix_ma_pks2_carrera (fecha, id_hipodromo, carrera_inicio)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS ma_pks3 (
  id_sf          BIGINT        NOT NULL AUTO_INCREMENT,
  id_hipodromo   INT           NOT NULL DEFAULT 0,
  carrera_inicio INT           NOT NULL DEFAULT 0,
  carrera_final  INT           NOT NULL DEFAULT 0,
  monto          DECIMAL(12,2) NOT NULL DEFAULT 0,
  c1             TINYINT       NOT NULL DEFAULT 0,
  c2             TINYINT       NOT NULL DEFAULT 0,
  c3             TINYINT       NOT NULL DEFAULT 0,
  fecha          DATE          NOT NULL,
  nu_boleto      BIGINT        NOT NULL DEFAULT 0,
  ver            TINYINT       NOT NULL DEFAULT 0,
  id_ch          INT           NOT NULL DEFAULT 0,
  ret1           TINYINT       NOT NULL DEFAULT 0,
  ret2           TINYINT       NOT NULL DEFAULT 0,
  ret3           TINYINT       NOT NULL DEFAULT 0,
  aptas          INT           NOT NULL DEFAULT 0,
  PRIMARY KEY (id_sf),
  KEY ix_ma_pks3_codigo (nu_boleto),
  KEY ix_ma_pks3_carrera (fecha, id_hipodromo, carrera_inicio)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS ma_pks4 (
  id_sf          BIGINT        NOT NULL AUTO_INCREMENT,
  id_hipodromo   INT           NOT NULL DEFAULT 0,
  carrera_inicio INT           NOT NULL DEFAULT 0,
  carrera_final  INT           NOT NULL DEFAULT 0,
  monto          DECIMAL(12,2) NOT NULL DEFAULT 0,
  c1             TINYINT       NOT NULL DEFAULT 0,
  c2             TINYINT       NOT NULL DEFAULT 0,
  c3             TINYINT       NOT NULL DEFAULT 0,
  c4             TINYINT       NOT NULL DEFAULT 0,
  fecha          DATE          NOT NULL,
  nu_boleto      BIGINT        NOT NULL DEFAULT 0,
  ver            TINYINT       NOT NULL DEFAULT 0,
  id_ch          INT           NOT NULL DEFAULT 0,
  ret1           TINYINT       NOT NULL DEFAULT 0,
  ret2           TINYINT       NOT NULL DEFAULT 0,
  ret3           TINYINT       NOT NULL DEFAULT 0,
  ret4           TINYINT       NOT NULL DEFAULT 0,
  aptas          INT           NOT NULL DEFAULT 0,
  PRIMARY KEY (id_sf),
  KEY ix_ma_pks4_codigo (nu_boleto),
  KEY ix_ma_pks4_carrera (fecha, id_hipodromo, carrera_inicio)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS ma_pks5 (
  id_sf          BIGINT        NOT NULL AUTO_INCREMENT,
  id_hipodromo   INT           NOT NULL DEFAULT 0,
  carrera_inicio INT           NOT NULL DEFAULT 0,
  carrera_final  INT           NOT NULL DEFAULT 0,
  monto          DECIMAL(12,2) NOT NULL DEFAULT 0,
  c1             TINYINT       NOT NULL DEFAULT 0,
  c2             TINYINT       NOT NULL DEFAULT 0,
  c3             TINYINT       NOT NULL DEFAULT 0,
  c4             TINYINT       NOT NULL DEFAULT 0,
  c5             TINYINT       NOT NULL DEFAULT 0,
  fecha          DATE          NOT NULL,
  nu_boleto      BIGINT        NOT NULL DEFAULT 0,
  ver            TINYINT       NOT NULL DEFAULT 0,
  id_ch          INT           NOT NULL DEFAULT 0,
  ret1           TINYINT       NOT NULL DEFAULT 0,
  ret2           TINYINT       NOT NULL DEFAULT 0,
  ret3           TINYINT       NOT NULL DEFAULT 0,
  ret4           TINYINT       NOT NULL DEFAULT 0,
  ret5           TINYINT       NOT NULL DEFAULT 0,
  aptas          INT           NOT NULL DEFAULT 0,
  PRIMARY KEY (id_sf),
  KEY ix_ma_pks5_codigo (nu_boleto),
  KEY ix_ma_pks5_carrera (fecha, id_hipodromo, carrera_inicio)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS ma_pks6 (
  id_sf          BIGINT        NOT NULL AUTO_INCREMENT,
  id_hipodromo   INT           NOT NULL DEFAULT 0,
  carrera_inicio INT           NOT NULL DEFAULT 0,
  carrera_final  INT           NOT NULL DEFAULT 0,
  monto          DECIMAL(12,2) NOT NULL DEFAULT 0,
  c1             TINYINT       NOT NULL DEFAULT 0,
  c2             TINYINT       NOT NULL DEFAULT 0,
  c3             TINYINT       NOT NULL DEFAULT 0,
  c4             TINYINT       NOT NULL DEFAULT 0,
  c5             TINYINT       NOT NULL DEFAULT 0,
  c6             TINYINT       NOT NULL DEFAULT 0,
  fecha          DATE          NOT NULL,
  nu_boleto      BIGINT        NOT NULL DEFAULT 0,
  ver            TINYINT       NOT NULL DEFAULT 0,
  id_ch          INT           NOT NULL DEFAULT 0,
  ret1           TINYINT       NOT NULL DEFAULT 0,
  ret2           TINYINT       NOT NULL DEFAULT 0,
  ret3           TINYINT       NOT NULL DEFAULT 0,
  ret4           TINYINT       NOT NULL DEFAULT 0,
  ret5           TINYINT       NOT NULL DEFAULT 0,
  ret6           TINYINT       NOT NULL DEFAULT 0,
  aptas          INT           NOT NULL DEFAULT 0,
  PRIMARY KEY (id_sf),
  KEY ix_ma_pks6_codigo (nu_boleto),
  KEY ix_ma_pks6_carrera (fecha, id_hipodromo, carrera_inicio)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The cashing and cancelling tables, for a database made before them; the
-- same definitions as central.sql.
-- ---------------------------------------------------------------- cashing: juegos, ma_exoticas_ventaspasadas, ventas_general
-- juegos: the names of the games by id_juego (2 exacta, 3 trifecta, 4
-- superfecta, 5-9 pick 2 to pick 6), written outside the program; the
-- payment receipt prints juego. id_tipojuego 3 marks the pick games.
CREATE TABLE IF NOT EXISTS juegos (
  id_juego      TINYINT       NOT NULL,
  juego         VARCHAR(40)   NOT NULL DEFAULT '',
  id_tipojuego  TINYINT       NOT NULL DEFAULT 0,
  PRIMARY KEY (id_juego)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- ma_exoticas_ventaspasadas: the archive of exotic and pick tickets of
-- earlier days, with the columns of ma_exoticas, written outside the
-- program (keys and statuses as they were; no sequence, no checks). Cashing
-- reads a row by code and its payment sets estatus and fecha_cobro.
CREATE TABLE IF NOT EXISTS ma_exoticas_ventaspasadas (
  id_exotica    BIGINT        NOT NULL,
  id_ch         INT           NOT NULL DEFAULT 0,
  fecha         DATE          NOT NULL,
  jugada        VARCHAR(255)  NOT NULL DEFAULT '',
  monto         DECIMAL(12,2) NOT NULL DEFAULT 0,
  cobrado       DECIMAL(14,2) NOT NULL DEFAULT 0,
  estatus       TINYINT       NOT NULL DEFAULT 0,
  fecha_cobro   DATE          NULL,
  id_hipodromo  INT           NOT NULL DEFAULT 0,
  carrera       INT           NOT NULL DEFAULT 0,
  llave1        VARBINARY(64) NOT NULL DEFAULT '0',
  llave2        VARBINARY(64) NOT NULL DEFAULT '0',
  llave5        VARBINARY(64) NOT NULL DEFAULT '0',
  llave3        VARBINARY(64) NOT NULL DEFAULT '0',
  llave6        VARBINARY(64) NOT NULL DEFAULT '0',
  llave4        VARBINARY(64) NOT NULL DEFAULT '0',
  nu_boleto     BIGINT        NOT NULL DEFAULT 0,
  hora          TIME          NOT NULL,
  cantidad      INT           NOT NULL DEFAULT 0,
  id_usuario    INT           NOT NULL DEFAULT 0,
  factor        DECIMAL(12,2) NOT NULL DEFAULT 0,
  id_juego      TINYINT       NOT NULL DEFAULT 0,
  PRIMARY KEY (id_exotica),
  KEY ix_ventaspasadas_codigo (nu_boleto)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- ventas_general: the stored totals of one centre (grupo = its id_ch) for
-- one past day, written outside the program. Paying a ticket of an earlier
-- day moves its amount from monto_porpagar to premios (and out of saldo)
-- in the row of the ticket's date and the cashing centre.
CREATE TABLE IF NOT EXISTS ventas_general (
  grupo           INT           NOT NULL,
  fecha           DATE          NOT NULL,
  ventas          DECIMAL(14,2) NOT NULL DEFAULT 0,
  premios         DECIMAL(14,2) NOT NULL DEFAULT 0,
  saldo           DECIMAL(14,2) NOT NULL DEFAULT 0,
  monto_porpagar  DECIMAL(14,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (grupo, fecha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- cobros_boleto: one row per payment at a window, written in the
-- payment's own transaction and keyed by a token the workstation draws for
-- that payment. When the reply to a payment is lost, the token tells
-- whether this payment stands (its row is there) or not.
-- origen: 1 ma_principal, 2 ma_exoticas, 3 ma_exoticas_ventaspasadas;
-- clave: the ticket's key in that table.
CREATE TABLE IF NOT EXISTS cobros_boleto (
  token         CHAR(32)      CHARACTER SET ascii NOT NULL,
  origen        TINYINT       NOT NULL,
  clave         BIGINT        NOT NULL,
  nu_boleto     BIGINT        NOT NULL,
  estatus       TINYINT       NOT NULL,
  cobrado       DECIMAL(14,2) NOT NULL,
  fecha_cobro   DATE          NOT NULL,
  id_usuario    INT           NOT NULL,
  id_ch         INT           NOT NULL,
  momento       DATETIME      NOT NULL DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (token),
  KEY ix_cobros_boleto_codigo (nu_boleto)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- ---------------------------------------------------------------- cancel logs: bitacora, bitacora_exoticas
-- bitacora: one row per operation logged on a win/place/show ticket (a
-- cancellation: estatus 5, tipo_motivo 'ANULADO'); 19 columns in table
-- order. fecha, hora, id_ch and id_usuario are the ticket's own; the
-- operation is id_usuariointo at hora_operacion. A row is never updated.
CREATE TABLE IF NOT EXISTS bitacora (
  id_bitacora     BIGINT        NOT NULL AUTO_INCREMENT,
  numero          BIGINT        NOT NULL DEFAULT 0,
  carrera         INT           NOT NULL DEFAULT 0,
  caballo         INT           NOT NULL DEFAULT 0,
  win             DECIMAL(12,2) NOT NULL DEFAULT 0,
  place           DECIMAL(12,2) NOT NULL DEFAULT 0,
  showj           DECIMAL(12,2) NOT NULL DEFAULT 0,
  id_usuario      INT           NOT NULL DEFAULT 0,
  id_ch           INT           NOT NULL DEFAULT 0,
  hora            TIME          NULL,
  fecha           DATE          NULL,
  estatus         TINYINT       NOT NULL DEFAULT 0,
  nu_boleto       BIGINT        NOT NULL DEFAULT 0,
  cobrado         DECIMAL(14,2) NOT NULL DEFAULT 0,
  motivo          VARCHAR(255)  NOT NULL DEFAULT '',
  id_usuariointo  INT           NOT NULL DEFAULT 0,
  tipo_motivo     VARCHAR(20)   NOT NULL DEFAULT '',
  id_hipodromo    INT           NOT NULL DEFAULT 0,
  hora_operacion  TIME          NULL,
  PRIMARY KEY (id_bitacora),
  KEY ix_bitacora_usuario (id_usuario, fecha),
  KEY ix_bitacora_codigo (nu_boleto)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- bitacora_exoticas: one row per cancelled exotic or pick ticket; 19
-- columns in table order; motivo is always 'ANULADO'.
CREATE TABLE IF NOT EXISTS bitacora_exoticas (
  id_bitacora_exotica BIGINT    NOT NULL AUTO_INCREMENT,
  id_exotica      BIGINT        NOT NULL DEFAULT 0,
  id_ch           INT           NOT NULL DEFAULT 0,
  fecha           DATE          NULL,
  jugada          VARCHAR(255)  NOT NULL DEFAULT '',
  monto           DECIMAL(12,2) NOT NULL DEFAULT 0,
  estatus         TINYINT       NOT NULL DEFAULT 0,
  cobrado         DECIMAL(14,2) NOT NULL DEFAULT 0,
  id_hipodromo    INT           NOT NULL DEFAULT 0,
  carrera         INT           NOT NULL DEFAULT 0,
  nu_boleto       BIGINT        NOT NULL DEFAULT 0,
  hora            TIME          NULL,
  cantidad        INT           NOT NULL DEFAULT 0,
  id_usuario      INT           NOT NULL DEFAULT 0,
  factor          DECIMAL(12,2) NOT NULL DEFAULT 0,
  id_juego        TINYINT       NOT NULL DEFAULT 0,
  id_usuariointo  INT           NOT NULL DEFAULT 0,
  motivo          VARCHAR(255)  NOT NULL DEFAULT '',
  hora_operacion  TIME          NULL,
  PRIMARY KEY (id_bitacora_exotica),
  KEY ix_bitacora_exoticas_usuario (id_usuario, fecha),
  KEY ix_bitacora_exoticas_codigo (nu_boleto)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- ventas_auditoria: the audit's copies of the win/place/show tickets of a
-- race, one row per ticket as it was first seen, 20 columns in the order
-- of the positional rows: taquilla the seller (id_usuario), grupo the
-- centre (id_ch), monto the stake (win + place + showj); tablas and puesto
-- empty, id_juego 1 (win/place/show), id_moneda 0; hora_auditoria the
-- workstation's time of the press. Rows are only added; the check compares
-- each ticket with the first copy of its numero.
CREATE TABLE IF NOT EXISTS ventas_auditoria (
  id_auditoria    BIGINT        NOT NULL AUTO_INCREMENT,
  numero          BIGINT        NOT NULL DEFAULT 0,
  carrera         INT           NOT NULL DEFAULT 0,
  caballo         INT           NOT NULL DEFAULT 0,
  monto           DECIMAL(14,2) NOT NULL DEFAULT 0,
  tablas          VARCHAR(20)   NOT NULL DEFAULT '',
  puesto          VARCHAR(20)   NOT NULL DEFAULT '',
  taquilla        INT           NOT NULL DEFAULT 0,
  grupo           INT           NOT NULL DEFAULT 0,
  hora            TIME          NULL,
  fecha           DATE          NULL,
  estatus         TINYINT       NOT NULL DEFAULT 0,
  nu_boleto       BIGINT        NOT NULL DEFAULT 0,
  cobrado         DECIMAL(14,2) NOT NULL DEFAULT 0,
  fecha_cobro     DATE          NULL,
  id_juego        TINYINT       NOT NULL DEFAULT 0,
  id_moneda       INT           NOT NULL DEFAULT 0,
  hora_auditoria  TIME          NULL,
  reservado1      INT           NOT NULL DEFAULT 0,
  reservado2      INT           NOT NULL DEFAULT 0,
  PRIMARY KEY (id_auditoria),
  KEY ix_ventas_auditoria_carrera (fecha, carrera),
  KEY ix_ventas_auditoria_numero (numero, id_auditoria)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
-- A table made by an earlier version lacks the audit's keys; the audit
-- also counts a ticket's ALTERADO log rows by its numero.
ALTER TABLE ventas_auditoria ADD KEY IF NOT EXISTS ix_ventas_auditoria_carrera (fecha, carrera);
ALTER TABLE ventas_auditoria ADD KEY IF NOT EXISTS ix_ventas_auditoria_numero (numero, id_auditoria);
ALTER TABLE bitacora ADD KEY IF NOT EXISTS ix_bitacora_numero (numero);

-- The log of pick result entries, as in central.sql.
CREATE TABLE IF NOT EXISTS confirmaciones_piks (
  id_confirmacion    BIGINT        NOT NULL AUTO_INCREMENT,
  fecha              DATE          NOT NULL,
  hora               TIME          NOT NULL,
  id_hipodromo       INT           NOT NULL DEFAULT 0,
  carreras_pick      VARCHAR(50)   NOT NULL DEFAULT '',
  dividendo          DECIMAL(14,4) NOT NULL DEFAULT 0,
  caballos_ganadores VARCHAR(400)  NOT NULL DEFAULT '',
  id_usuario         BIGINT        NOT NULL DEFAULT 0,
  id_juego           INT           NOT NULL DEFAULT 0,
  PRIMARY KEY (id_confirmacion),
  KEY ix_confirmaciones_piks_fecha (fecha, id_hipodromo, id_juego)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- A day's exotic tickets by game, window and centre: the ticket search's
-- listings (a day's win/place/show tickets have ix_ma_principal_carrera,
-- led by fecha too).
ALTER TABLE ma_exoticas ADD INDEX IF NOT EXISTS ix_ma_exoticas_fecha_juego (fecha, id_juego, id_ch, id_usuario);

-- Which refunds of an exotic ticket the processing of the race's results
-- made (1) and which a scratch made (0): clearing a race's results undoes
-- the first and keeps the second. The archive keeps the columns of
-- ma_exoticas. Refunds made before this column existed read 0 and stay.
ALTER TABLE ma_exoticas ADD COLUMN IF NOT EXISTS reembolso_resultado TINYINT NOT NULL DEFAULT 0;
ALTER TABLE ma_exoticas_ventaspasadas ADD COLUMN IF NOT EXISTS reembolso_resultado TINYINT NOT NULL DEFAULT 0;

-- marcas_escritura: one row per press of an administration action whose
-- reply can be lost (processing results, exotic and pick results), written
-- in the action's own transaction under a token the workstation draws for
-- that press. When the reply is lost, the token tells whether this press
-- stands (its row is there) or not, which the results alone cannot tell
-- (processing again with the same figures leaves the same rows).
CREATE TABLE IF NOT EXISTS marcas_escritura (
  marca         CHAR(32)      CHARACTER SET ascii NOT NULL,
  momento       DATETIME      NOT NULL DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (marca)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
