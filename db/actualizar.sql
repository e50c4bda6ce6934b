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

-- Procedures of the clerk's actions. The central server sits at the end of
-- slow links: each of these carries a whole step of an action in one
-- request, every value a parameter. Their bodies run under the strict
-- sql_mode of the session that created them. They run with the rights of
-- the workstation that calls them (SQL SECURITY INVOKER): nothing more than
-- its own statements could do, and the session keeps its own account while
-- one runs, so that after a lost reply the workstation still sees its lost
-- session until it ends.
DELIMITER //

-- The race's sale flag (its first row) and whether it has a result, for a
-- ticket's race: what a cancellation checks.
CREATE OR REPLACE FUNCTION venta_de_carrera(p_fecha DATE, p_id_hipodromo INT, p_carrera INT) RETURNS INT
READS SQL DATA
SQL SECURITY INVOKER
BEGIN
  RETURN (SELECT r.venta FROM carreras r WHERE r.fecha = p_fecha AND r.carrera = p_carrera
          AND r.id_hipodromo = p_id_hipodromo ORDER BY r.id_carrera LIMIT 1);
END//

CREATE OR REPLACE FUNCTION carrera_con_resultado(p_fecha DATE, p_id_hipodromo INT, p_carrera INT) RETURNS INT
READS SQL DATA
SQL SECURITY INVOKER
BEGIN
  RETURN EXISTS (SELECT 1 FROM carreras r WHERE r.fecha = p_fecha AND r.carrera = p_carrera
                 AND r.id_hipodromo = p_id_hipodromo
                 AND (r.llegada1a <> 0 OR r.div_win1a > 0 OR r.div_exacta > 0 OR r.div_trifecta > 0
                      OR r.div_superfecta > 0));
END//

-- What an exotic or pick sale reads, in one result: the configuration row,
-- the ticket's key from seq_ma_exoticas (a derived table with LIMIT, which
-- the server materialises once: one key for the whole result), the
-- racetrack's highest race of the day, and one row per horse row of the
-- races p_desde..p_hasta (one row of NULLs when they have none), under a
-- share lock that lasts until the end of the caller's transaction.
CREATE OR REPLACE PROCEDURE leer_venta_exotica(IN p_id_hipodromo INT, IN p_desde DOUBLE, IN p_hasta DOUBLE)
READS SQL DATA
SQL SECURITY INVOKER
BEGIN
  SELECT c.*, k.clave_boleto,
         (SELECT MAX(u.carrera) FROM carreras u WHERE u.fecha = c.fecha AND u.id_hipodromo = p_id_hipodromo)
           AS ultima_carrera,
         r.id_carrera AS fila_id_carrera, r.carrera AS fila_carrera, r.nu_caballo AS fila_nu_caballo,
         r.retirado AS fila_retirado, r.estado AS fila_estado, r.venta AS fila_venta, r.ventap2 AS fila_p2,
         r.ventap3 AS fila_p3, r.ventap4 AS fila_p4, r.ventap5 AS fila_p5, r.ventap6 AS fila_p6
  FROM configuracion c CROSS JOIN (SELECT NEXT VALUE FOR seq_ma_exoticas AS clave_boleto LIMIT 1) k
  LEFT JOIN carreras r ON r.carrera >= p_desde AND r.carrera <= p_hasta AND r.fecha = c.fecha
                       AND r.id_hipodromo = p_id_hipodromo
  ORDER BY r.carrera, r.nu_caballo LOCK IN SHARE MODE;
END//

-- The sale's first request: its transaction begins, and the read above.
CREATE OR REPLACE PROCEDURE abrir_venta_exotica(IN p_id_hipodromo INT, IN p_desde DOUBLE, IN p_hasta DOUBLE)
SQL SECURITY INVOKER
BEGIN
  START TRANSACTION;
  CALL leer_venta_exotica(p_id_hipodromo, p_desde, p_hasta);
END//

-- The sale's second request, in the transaction abrir_venta_exotica began:
-- the ticket row whole (22 columns, status 0, nothing paid, result seals
-- '0'; the seals come as hex text), its combination rows from p_filas (a
-- JSON array of rows, each an array of the horses of its positions or
-- legs, in the order of the plays) into the game's table, and COMMIT. A
-- write that stores another number of rows than p_aptas is refused with
-- the transaction left open for the caller to roll back.
CREATE OR REPLACE PROCEDURE guardar_boleto_exotico(
  IN p_id_exotica BIGINT, IN p_id_ch INT, IN p_fecha DATE, IN p_jugada VARCHAR(255), IN p_monto DECIMAL(12,2),
  IN p_estatus TINYINT, IN p_id_hipodromo INT, IN p_carrera INT, IN p_llave1 VARCHAR(128),
  IN p_llave2 VARCHAR(128), IN p_llave5 VARCHAR(128), IN p_nu_boleto BIGINT, IN p_hora TIME, IN p_cantidad INT,
  IN p_id_usuario INT, IN p_factor DECIMAL(12,2), IN p_id_juego TINYINT, IN p_filas LONGTEXT, IN p_aptas INT)
MODIFIES SQL DATA
SQL SECURITY INVOKER
BEGIN
  DECLARE v_tabla VARCHAR(20);
  DECLARE v_posiciones INT;
  DECLARE v_columnas TEXT DEFAULT '';
  DECLARE v_valores TEXT DEFAULT '';
  DECLARE v_retiros TEXT DEFAULT '';
  DECLARE v_ceros TEXT DEFAULT '';
  DECLARE v_rutas TEXT DEFAULT '';
  DECLARE v_filas BIGINT;
  DECLARE k INT DEFAULT 1;
  IF @@in_transaction = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La venta perdió su transacción: no se guardó el boleto';
  END IF;
  CASE p_id_juego
    WHEN 2 THEN SET v_tabla = 'ma_exactas_det', v_posiciones = 2;
    WHEN 3 THEN SET v_tabla = 'ma_trifecta_det', v_posiciones = 3;
    WHEN 4 THEN SET v_tabla = 'ma_sf_det', v_posiciones = 4;
    WHEN 5 THEN SET v_tabla = 'ma_pks2', v_posiciones = 2;
    WHEN 6 THEN SET v_tabla = 'ma_pks3', v_posiciones = 3;
    WHEN 7 THEN SET v_tabla = 'ma_pks4', v_posiciones = 4;
    WHEN 8 THEN SET v_tabla = 'ma_pks5', v_posiciones = 5;
    WHEN 9 THEN SET v_tabla = 'ma_pks6', v_posiciones = 6;
    ELSE SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Juego sin tabla de combinaciones';
  END CASE;
  INSERT INTO ma_exoticas (id_exotica, id_ch, fecha, jugada, monto, cobrado, estatus, fecha_cobro, id_hipodromo,
                           carrera, llave1, llave2, llave5, llave3, llave6, llave4, nu_boleto, hora, cantidad,
                           id_usuario, factor, id_juego)
  VALUES (p_id_exotica, p_id_ch, p_fecha, p_jugada, p_monto, 0, p_estatus, NULL, p_id_hipodromo, p_carrera,
          UNHEX(p_llave1), UNHEX(p_llave2), UNHEX(p_llave5), '0', '0', '0', p_nu_boleto, p_hora, p_cantidad,
          p_id_usuario, p_factor, p_id_juego);
  IF ROW_COUNT() <> 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El boleto no quedó guardado';
  END IF;
  WHILE k <= v_posiciones DO
    SET v_columnas = CONCAT(v_columnas, ', c', k),
        v_valores = CONCAT(v_valores, ', j.c', k),
        v_retiros = CONCAT(v_retiros, ', ret', k),
        v_ceros = CONCAT(v_ceros, ', 0'),
        v_rutas = CONCAT(v_rutas, ', c', k, ' INT PATH ''$[', k - 1, ']'' ERROR ON EMPTY');
    SET k = k + 1;
  END WHILE;
  -- The table and column names come from the fixed list above; the
  -- values are parameters of the statement.
  SET @guardar_boleto_exotico_filas = CONCAT(
    'INSERT INTO ', v_tabla, ' (id_hipodromo, ',
    IF(p_id_juego >= 5, 'carrera_inicio, carrera_final', 'carrera'),
    ', monto', v_columnas, ', fecha, nu_boleto, ver, id_ch', v_retiros, ', aptas) ',
    'SELECT ?, ', IF(p_id_juego >= 5, CONCAT('?, ? + ', v_posiciones - 1), '?'),
    ', ?', v_valores, ', ?, ?, 0, ?', v_ceros, ', ? ',
    'FROM JSON_TABLE(?, ''$[*]'' COLUMNS (n FOR ORDINALITY', v_rutas, ')) j ORDER BY j.n');
  PREPARE guardar_boleto_exotico_filas FROM @guardar_boleto_exotico_filas;
  IF p_id_juego >= 5 THEN
    EXECUTE guardar_boleto_exotico_filas
      USING p_id_hipodromo, p_carrera, p_carrera, p_monto, p_fecha, p_nu_boleto, p_id_ch, p_aptas, p_filas;
  ELSE
    EXECUTE guardar_boleto_exotico_filas
      USING p_id_hipodromo, p_carrera, p_monto, p_fecha, p_nu_boleto, p_id_ch, p_aptas, p_filas;
  END IF;
  SET v_filas = ROW_COUNT();
  DEALLOCATE PREPARE guardar_boleto_exotico_filas;
  IF v_filas <> p_aptas THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El boleto no guardó todas sus combinaciones';
  END IF;
  COMMIT;
END//

-- A payment, whole: the guarded change of the ticket row (p_origen 1
-- ma_principal by numero, 2 ma_exoticas or 3 its archive by id_exotica;
-- its code, the amount shown and the expected status p_antes) to p_despues
-- with the date of payment, exactly one row; then the payment's row under
-- p_token and, for an earlier day's ticket (p_pasado), the move of its
-- amount in ventas_general; COMMIT. Otherwise nothing stays. Answers one
-- row: cambiados, the ticket rows changed (1 paid, 0 not as shown).
CREATE OR REPLACE PROCEDURE pagar_boleto(
  IN p_token CHAR(32), IN p_origen TINYINT, IN p_clave BIGINT, IN p_nu_boleto BIGINT, IN p_antes TINYINT,
  IN p_despues TINYINT, IN p_cobrado DECIMAL(14,2), IN p_fecha_cobro DATE, IN p_id_usuario INT, IN p_id_ch INT,
  IN p_pasado TINYINT, IN p_fecha DATE)
MODIFIES SQL DATA
SQL SECURITY INVOKER
BEGIN
  DECLARE v_cambiados BIGINT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  START TRANSACTION;
  CASE p_origen
    WHEN 1 THEN
      UPDATE ma_principal t SET t.estatus = p_despues, t.fecha_cobro = p_fecha_cobro
      WHERE t.estatus IN (p_antes) AND t.numero = p_clave AND t.nu_boleto = p_nu_boleto AND t.cobrado = p_cobrado;
      SET v_cambiados = ROW_COUNT();
    WHEN 2 THEN
      UPDATE ma_exoticas t SET t.estatus = p_despues, t.fecha_cobro = p_fecha_cobro
      WHERE t.estatus IN (p_antes) AND t.id_exotica = p_clave AND t.nu_boleto = p_nu_boleto
        AND t.cobrado = p_cobrado;
      SET v_cambiados = ROW_COUNT();
    WHEN 3 THEN
      UPDATE ma_exoticas_ventaspasadas t SET t.estatus = p_despues, t.fecha_cobro = p_fecha_cobro
      WHERE t.estatus IN (p_antes) AND t.id_exotica = p_clave AND t.nu_boleto = p_nu_boleto
        AND t.cobrado = p_cobrado;
      SET v_cambiados = ROW_COUNT();
    ELSE
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Tabla de boletos desconocida';
  END CASE;
  IF v_cambiados = 1 THEN
    INSERT INTO cobros_boleto (token, origen, clave, nu_boleto, estatus, cobrado, fecha_cobro, id_usuario, id_ch)
    VALUES (p_token, p_origen, p_clave, p_nu_boleto, p_despues, p_cobrado, p_fecha_cobro, p_id_usuario, p_id_ch);
    IF p_pasado THEN
      UPDATE ventas_general SET premios = premios + p_cobrado, saldo = saldo - p_cobrado,
                                monto_porpagar = monto_porpagar - p_cobrado
      WHERE fecha = p_fecha AND grupo = p_id_ch LIMIT 1;
    END IF;
    COMMIT;
  ELSE
    ROLLBACK;
  END IF;
  SELECT v_cambiados AS cambiados;
END//

-- A cancellation, whole: the ticket row (p_origen 1 ma_principal by numero,
-- 2 ma_exoticas by id_exotica) read again under lock with its race's state;
-- when its status, the race's sale flag and result are those the caller
-- checked (p_estatus, p_venta, p_procesada), its log row (bitacora or
-- bitacora_exoticas), the guarded delete of the row (exactly one), a pick
-- ticket's combination rows (games 5 to 9), and COMMIT; otherwise nothing
-- is written. Answers one row: anulado (1 done, 0 not), and the status and
-- race state found (estatus NULL: no such row), from which the caller
-- tells why.
CREATE OR REPLACE PROCEDURE anular_boleto(
  IN p_origen TINYINT, IN p_clave BIGINT, IN p_estatus TINYINT, IN p_venta INT, IN p_procesada TINYINT,
  IN p_anulado TINYINT, IN p_nu_boleto BIGINT, IN p_motivo VARCHAR(255), IN p_operador INT,
  IN p_tipo_motivo VARCHAR(20), IN p_hora_operacion TIME)
MODIFIES SQL DATA
SQL SECURITY INVOKER
BEGIN
  DECLARE v_estatus INT DEFAULT NULL;
  DECLARE v_venta INT DEFAULT NULL;
  DECLARE v_procesada INT DEFAULT 0;
  DECLARE v_juego INT DEFAULT 0;
  DECLARE v_anulado INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  START TRANSACTION;
  IF p_origen = 1 THEN
    SELECT t.estatus, venta_de_carrera(t.fecha, t.id_hipodromo, t.carrera),
           carrera_con_resultado(t.fecha, t.id_hipodromo, t.carrera), 0
      INTO v_estatus, v_venta, v_procesada, v_juego
      FROM ma_principal t WHERE t.numero = p_clave FOR UPDATE;
  ELSEIF p_origen = 2 THEN
    SELECT t.estatus, venta_de_carrera(t.fecha, t.id_hipodromo, t.carrera),
           carrera_con_resultado(t.fecha, t.id_hipodromo, t.carrera), t.id_juego
      INTO v_estatus, v_venta, v_procesada, v_juego
      FROM ma_exoticas t WHERE t.id_exotica = p_clave FOR UPDATE;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Tabla de boletos desconocida';
  END IF;
  IF v_estatus IS NOT NULL AND v_estatus = p_estatus AND v_venta <=> p_venta AND v_procesada = p_procesada THEN
    IF p_origen = 1 THEN
      INSERT INTO bitacora (numero, carrera, caballo, win, place, showj, id_usuario, id_ch, hora, fecha, estatus,
                            nu_boleto, cobrado, motivo, id_usuariointo, tipo_motivo, id_hipodromo, hora_operacion)
      SELECT t.numero, t.carrera, t.caballo, t.win, t.place, t.showj, t.id_usuario, t.id_ch, t.hora, t.fecha,
             p_anulado, p_nu_boleto, t.cobrado, p_motivo, p_operador, p_tipo_motivo, t.id_hipodromo,
             p_hora_operacion
      FROM ma_principal t WHERE t.numero = p_clave;
      IF ROW_COUNT() <> 1 THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El registro de la anulación no se guardó';
      END IF;
      DELETE FROM ma_principal WHERE numero = p_clave AND estatus = v_estatus;
    ELSE
      INSERT INTO bitacora_exoticas (id_exotica, id_ch, fecha, jugada, monto, estatus, cobrado, id_hipodromo,
                                     carrera, nu_boleto, hora, cantidad, id_usuario, factor, id_juego,
                                     id_usuariointo, motivo, hora_operacion)
      SELECT t.id_exotica, t.id_ch, t.fecha, t.jugada, t.monto, p_anulado, t.cobrado, t.id_hipodromo, t.carrera,
             p_nu_boleto, t.hora, t.cantidad, t.id_usuario, t.factor, t.id_juego, p_operador, p_tipo_motivo,
             p_hora_operacion
      FROM ma_exoticas t WHERE t.id_exotica = p_clave;
      IF ROW_COUNT() <> 1 THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El registro de la anulación no se guardó';
      END IF;
      DELETE FROM ma_exoticas WHERE id_exotica = p_clave AND estatus = v_estatus;
    END IF;
    IF ROW_COUNT() <> 1 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El boleto no se borró';
    END IF;
    CASE v_juego
      WHEN 5 THEN DELETE FROM ma_pks2 WHERE nu_boleto = p_nu_boleto;
      WHEN 6 THEN DELETE FROM ma_pks3 WHERE nu_boleto = p_nu_boleto;
      WHEN 7 THEN DELETE FROM ma_pks4 WHERE nu_boleto = p_nu_boleto;
      WHEN 8 THEN DELETE FROM ma_pks5 WHERE nu_boleto = p_nu_boleto;
      WHEN 9 THEN DELETE FROM ma_pks6 WHERE nu_boleto = p_nu_boleto;
      ELSE BEGIN END;
    END CASE;
    SET v_anulado = 1;
    COMMIT;
  ELSE
    ROLLBACK;
  END IF;
  SELECT v_anulado AS anulado, v_estatus AS estatus, v_venta AS venta_carrera, v_procesada AS carrera_procesada;
END//

DELIMITER ;

-- ---------------------------------------------------------------- bloqueos_clave
-- The guessing guard's table, for a database made before it; the same
-- definition as central.sql.
CREATE TABLE IF NOT EXISTS bloqueos_clave (
  objeto VARCHAR(150) NOT NULL,
  fallos INT NOT NULL DEFAULT 0,
  hasta DATETIME NULL,
  PRIMARY KEY (objeto)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
