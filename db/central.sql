-- Central database of Morvik: every business table, InnoDB, utf8mb4.
-- Later subsystems append their tables below, in the order of building.

-- ---------------------------------------------------------------- users
-- The first six columns and the ninth are fixed by the users window's
-- positional insert; the key sits at the seventh place and is numbered by
-- the server when that insert gives it 0.
CREATE TABLE usuarios (
  usuario        VARCHAR(50)  NOT NULL COLLATE utf8mb4_unicode_ci,
  clave          VARCHAR(255) NOT NULL DEFAULT '',   -- Argon2id hash
  estatus        VARCHAR(10)  NOT NULL DEFAULT 'Activo',
  id_ch          INT          NOT NULL DEFAULT 0,
  nombre         VARCHAR(100) NOT NULL DEFAULT '',
  nivel          VARCHAR(30)  NOT NULL DEFAULT 'Taquilla',
  id_usuario     INT          NOT NULL AUTO_INCREMENT,
  mac            VARCHAR(40)  NOT NULL DEFAULT '',
  fecha_ingreso  DATE         NULL,
  ip_pc          VARCHAR(40)  NOT NULL DEFAULT '',
  hora_ingreso   TIME         NULL,
  version        INT          NULL,
  PRIMARY KEY (id_usuario),
  UNIQUE KEY uq_usuarios_usuario (usuario),
  KEY ix_usuarios_ch (id_ch)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- ---------------------------------------------------------------- betting centres
CREATE TABLE centroshipicos (
  id_ch             INT NOT NULL AUTO_INCREMENT,
  ch                VARCHAR(100) NOT NULL DEFAULT '',
  contacto          VARCHAR(100) NOT NULL DEFAULT '',
  telefono          VARCHAR(50)  NOT NULL DEFAULT '',
  correo            VARCHAR(100) NOT NULL DEFAULT '',
  encargado         VARCHAR(100) NOT NULL DEFAULT '',
  telefono_enc      VARCHAR(50)  NOT NULL DEFAULT '',
  id_grupo          INT NOT NULL DEFAULT 0,
  grupo             VARCHAR(20)  NOT NULL DEFAULT '',
  subgrupo          VARCHAR(20)  NOT NULL DEFAULT '',
  name_empresa      VARCHAR(100) NOT NULL DEFAULT '',
  rif_empresa       VARCHAR(30)  NOT NULL DEFAULT '',
  direccion_empresa VARCHAR(200) NOT NULL DEFAULT '',
  tlf_empresa       VARCHAR(50)  NOT NULL DEFAULT '',
  fecha_ingreso     DATE NULL,
  fecha_salida      DATE NULL,
  por_ch            DECIMAL(7,2) NOT NULL DEFAULT 0,
  por_casa          DECIMAL(7,2) NOT NULL DEFAULT 0,
  por_admin         DECIMAL(7,2) NOT NULL DEFAULT 0,
  por_remate        DECIMAL(7,2) NOT NULL DEFAULT 0,
  por_rematecasa    DECIMAL(7,2) NOT NULL DEFAULT 0,
  por_rematador     DECIMAL(7,2) NOT NULL DEFAULT 0,
  apuesta_maxwin    INT NOT NULL DEFAULT 0,
  apuesta_maxplace  INT NOT NULL DEFAULT 0,
  apuesta_maxshow   INT NOT NULL DEFAULT 0,
  maxapagarjuegos   DECIMAL(14,2) NOT NULL DEFAULT 0,
  nu_afiliacion     BIGINT NOT NULL DEFAULT 0,
  no_aut_3t         INT NOT NULL DEFAULT 0,
  ticket_cobro      INT NOT NULL DEFAULT 1,
  permitirwin       INT NOT NULL DEFAULT 0,
  permitirplace     INT NOT NULL DEFAULT 0,
  permitirshow      INT NOT NULL DEFAULT 0,
  VerBoletosTaq     INT NOT NULL DEFAULT 0,
  bloqueo           INT NOT NULL DEFAULT 0,
  ganadores         DECIMAL(14,2) NOT NULL DEFAULT 0,
  subastas          DECIMAL(14,2) NOT NULL DEFAULT 0,
  tablaz1           DECIMAL(14,2) NOT NULL DEFAULT 0,
  tablaz2           DECIMAL(14,2) NOT NULL DEFAULT 0,
  tablaz3           DECIMAL(14,2) NOT NULL DEFAULT 0,
  tablaz4           DECIMAL(14,2) NOT NULL DEFAULT 0,
  redondear         INT NOT NULL DEFAULT 0,
  hdp               DECIMAL(14,2) NOT NULL DEFAULT 0,
  por_hdp           DECIMAL(7,2) NOT NULL DEFAULT 0,
  minimo_remate     DECIMAL(14,2) NOT NULL DEFAULT 0,
  valor_r1          DECIMAL(14,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (id_ch),
  KEY ix_centroshipicos_ch (ch),
  KEY ix_centroshipicos_grupo (id_grupo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- ---------------------------------------------------------------- racetracks
CREATE TABLE hipodromos (
  id_hipodromo INT NOT NULL AUTO_INCREMENT,
  hipodromo    VARCHAR(100) NOT NULL DEFAULT '',
  estatus      INT NOT NULL DEFAULT 0,
  id_clase     INT NOT NULL DEFAULT 0,
  PRIMARY KEY (id_hipodromo),
  KEY ix_hipodromos_nombre (hipodromo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- ---------------------------------------------------------------- configuration
-- One row. The program reads and updates it through the view
-- "configuracion", whose column "hora" is the server's clock at every read
-- (the program never writes it). The base table holds one row at most.
CREATE TABLE configuracion_datos (
  fila             TINYINT NOT NULL DEFAULT 1,
  fecha            DATE NULL,
  dias             INT NOT NULL DEFAULT 0,
  valor_ganador    DECIMAL(12,2) NOT NULL DEFAULT 0,
  cab_max          INT NOT NULL DEFAULT 0,
  nu_administrador VARCHAR(50) NOT NULL DEFAULT '',
  nu_tecnico       VARCHAR(50) NOT NULL DEFAULT '',
  exacta_cantcab   INT NOT NULL DEFAULT 0,
  trifecta_cantcab INT NOT NULL DEFAULT 0,
  super_cantcab    INT NOT NULL DEFAULT 0,
  factor           DECIMAL(12,2) NOT NULL DEFAULT 0,
  factor2          DECIMAL(12,2) NOT NULL DEFAULT 0,
  factorpk1        DECIMAL(12,2) NOT NULL DEFAULT 0,
  factorpk2        DECIMAL(12,2) NOT NULL DEFAULT 0,
  impresion_datos  INT NOT NULL DEFAULT 0,
  empresa          VARCHAR(100) NOT NULL DEFAULT '',
  rif              VARCHAR(30) NOT NULL DEFAULT '',
  version          INT NOT NULL DEFAULT 0,
  web              VARCHAR(255) NOT NULL DEFAULT '',
  mora             INT NOT NULL DEFAULT 0,
  mensaje          TEXT NOT NULL DEFAULT '',
  ver_derechosa    INT NOT NULL DEFAULT 0,
  centrarform      INT NOT NULL DEFAULT 0,
  funtdolar        DECIMAL(12,2) NOT NULL DEFAULT 0,
  carrera          INT NOT NULL DEFAULT 0,
  mensajetaq       VARCHAR(400) NOT NULL DEFAULT '',
  mensajeclientes  VARCHAR(400) NOT NULL DEFAULT '',
  modificar        INT NOT NULL DEFAULT 0,
  opcioncupowin    INT NOT NULL DEFAULT 0,
  pedirclave       INT NOT NULL DEFAULT 0,
  admin_cupo       INT NOT NULL DEFAULT 0,
  clave_win        INT NOT NULL DEFAULT 0,
  PRIMARY KEY (fila),
  CONSTRAINT ck_configuracion_una_fila CHECK (fila = 1)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE VIEW configuracion AS
SELECT fecha, CURTIME() AS hora, dias, valor_ganador, cab_max, nu_administrador,
       nu_tecnico, exacta_cantcab, trifecta_cantcab, super_cantcab, factor, factor2,
       factorpk1, factorpk2, impresion_datos, empresa, rif, version, web, mora,
       mensaje, ver_derechosa, centrarform, funtdolar, carrera, mensajetaq,
       mensajeclientes, modificar, opcioncupowin, pedirclave, admin_cupo, clave_win
FROM configuracion_datos;

-- ---------------------------------------------------------------- win/place/show tickets
-- ma_principal: one row per win/place/show ticket, 21 columns in the order
-- the sale has always written them. numero is the row key (the code holds
-- up to 10 of its digits). nu_boleto is the ticket code as a number (prefix
-- 1, month, day, row key; at most 15 digits, so BIGINT); it is 0 only
-- for a row that was never coded (the sale writes its row whole, code
-- included), so its index is not unique. The seal columns hold cipher bytes 0-255 and are
-- VARBINARY: no character set, no trailing-space padding, the bytes come
-- back as stored. '0' in a seal column means "not sealed". fecha_cobro is
-- NULL until the ticket is paid. estatus never holds 5 here: a cancelled
-- ticket lives only in the cancel log.
-- Its keys come from the sequence seq_ma_principal: the sale takes the
-- next value in the same read as the configuration and the race row, so it
-- knows its ticket's key (and code) before it writes, names it in its
-- insert, and can look the ticket up by it when the reply to its insert is
-- lost. The key column has no default, so an insert that names no key is
-- refused: every insert takes its key from the sequence itself. A default
-- of NEXT VALUE FOR the sequence would also break MariaDB 10.11: an insert
-- into the table, prepared once and executed again while other sessions do
-- the same, corrupts the server's memory (garbled "SELECT command denied"
-- errors, then a crash), even when the insert names the key.
-- The sequence steps by the server's auto_increment_increment (1 on a single
-- server, so keys are consecutive; on a Galera cluster each node its own
-- offset) and keeps no cache, which a cluster refuses.
CREATE SEQUENCE seq_ma_principal START WITH 1 INCREMENT BY 0 MINVALUE 1 NOCACHE NOCYCLE;
CREATE TABLE ma_principal (
  numero        BIGINT        NOT NULL,
  carrera       INT           NOT NULL DEFAULT 0,
  caballo       INT           NOT NULL DEFAULT 0,
  win           DECIMAL(12,2) NOT NULL DEFAULT 0,
  place         DECIMAL(12,2) NOT NULL DEFAULT 0,
  showj         DECIMAL(12,2) NOT NULL DEFAULT 0,
  id_usuario    INT           NOT NULL DEFAULT 0,
  id_ch         INT           NOT NULL DEFAULT 0,
  hora          TIME          NOT NULL,
  fecha         DATE          NOT NULL,
  estatus       TINYINT       NOT NULL DEFAULT 0,
  nu_boleto     BIGINT        NOT NULL DEFAULT 0,
  cobrado       DECIMAL(14,2) NOT NULL DEFAULT 0,
  fecha_cobro   DATE          NULL,
  llave         VARBINARY(64) NOT NULL DEFAULT '0',
  llave2        VARBINARY(64) NOT NULL DEFAULT '0',
  llave3        VARBINARY(64) NOT NULL DEFAULT '0',
  llave4        VARBINARY(64) NOT NULL DEFAULT '0',
  llave5        VARBINARY(64) NOT NULL DEFAULT '0',
  llave6        VARBINARY(64) NOT NULL DEFAULT '0',
  id_hipodromo  INT           NOT NULL DEFAULT 0,
  PRIMARY KEY (numero),
  KEY ix_ma_principal_codigo (nu_boleto),
  KEY ix_ma_principal_usuario (id_usuario, numero),
  KEY ix_ma_principal_carrera (fecha, carrera, id_hipodromo, caballo),
  CONSTRAINT ck_ma_principal_estatus CHECK (estatus BETWEEN 0 AND 4),
  CONSTRAINT ck_ma_principal_codigo CHECK (nu_boleto BETWEEN 0 AND 999999999999999)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- ---------------------------------------------------------------- race rows: carreras, caballos
-- carreras: one row per horse entry of a race; the race-level values (date,
-- post time, race number, racetrack, sale flags, finishing order,
-- dividends) are repeated on every horse row of the race. 58 columns in
-- the order of the race-card window's entry row, which gives them all by
-- position: the key NULL (numbered by the server), then fecha, hora,
-- carrera, caballo, three zeros (retirado, estado, apuesta_max_win),
-- nu_caballo, id_hipodromo, two ones (venta, vv), thirty zeros, two ones
-- (reservado1, reservado2) and fourteen zeros. So a new race is on sale for
-- win/place/show and exotics at once; the auction board and the picks wait
-- for race control (docs/architecture.md, "Race rows").
-- A horse number stands once in a race (uq_carreras_caballo); that key also
-- serves the lookups by date, by date and racetrack, and by race.
-- reservado1..3 are kept for the width of the entry row; nothing reads them.
-- The dividends (div_) are per unit staked, typed per two units and halved:
-- four decimals hold a halved dividend of cents (or of thousandths) exactly.
CREATE TABLE carreras (
  id_carrera      INT           NOT NULL AUTO_INCREMENT,
  fecha           DATE          NOT NULL,
  hora            TIME          NOT NULL DEFAULT '00:00:00',
  carrera         INT           NOT NULL DEFAULT 0,
  caballo         VARCHAR(60)   NOT NULL DEFAULT '',
  retirado        INT           NOT NULL DEFAULT 0,
  estado          INT           NOT NULL DEFAULT 0,
  apuesta_max_win DECIMAL(12,2) NOT NULL DEFAULT 0,
  nu_caballo      INT           NOT NULL DEFAULT 0,
  id_hipodromo    INT           NOT NULL DEFAULT 0,
  venta           INT           NOT NULL DEFAULT 0,
  vv              INT           NOT NULL DEFAULT 0,
  venta_rm        INT           NOT NULL DEFAULT 0,
  ventap2         INT           NOT NULL DEFAULT 0,
  ventap3         INT           NOT NULL DEFAULT 0,
  ventap4         INT           NOT NULL DEFAULT 0,
  ventap5         INT           NOT NULL DEFAULT 0,
  ventap6         INT           NOT NULL DEFAULT 0,
  llegada1a       INT           NOT NULL DEFAULT 0,
  llegada1b       INT           NOT NULL DEFAULT 0,
  llegada2a       INT           NOT NULL DEFAULT 0,
  llegada2b       INT           NOT NULL DEFAULT 0,
  llegada3a       INT           NOT NULL DEFAULT 0,
  llegada3b       INT           NOT NULL DEFAULT 0,
  llegada4a       INT           NOT NULL DEFAULT 0,
  llegada4b       INT           NOT NULL DEFAULT 0,
  llegada5a       INT           NOT NULL DEFAULT 0,
  llegada5b       INT           NOT NULL DEFAULT 0,
  div_win1a       DECIMAL(14,4) NOT NULL DEFAULT 0,
  div_win1b       DECIMAL(14,4) NOT NULL DEFAULT 0,
  div_place1a     DECIMAL(14,4) NOT NULL DEFAULT 0,
  div_place1b     DECIMAL(14,4) NOT NULL DEFAULT 0,
  div_place2a     DECIMAL(14,4) NOT NULL DEFAULT 0,
  div_place2b     DECIMAL(14,4) NOT NULL DEFAULT 0,
  div_show1a      DECIMAL(14,4) NOT NULL DEFAULT 0,
  div_show1b      DECIMAL(14,4) NOT NULL DEFAULT 0,
  div_show2a      DECIMAL(14,4) NOT NULL DEFAULT 0,
  div_show2b      DECIMAL(14,4) NOT NULL DEFAULT 0,
  div_show3a      DECIMAL(14,4) NOT NULL DEFAULT 0,
  div_show3b      DECIMAL(14,4) NOT NULL DEFAULT 0,
  div_exacta      DECIMAL(14,4) NOT NULL DEFAULT 0,
  div_trifecta    DECIMAL(14,4) NOT NULL DEFAULT 0,
  reservado1      INT           NOT NULL DEFAULT 0,
  reservado2      INT           NOT NULL DEFAULT 0,
  div_superfecta  DECIMAL(14,4) NOT NULL DEFAULT 0,
  div_pick2       DECIMAL(14,4) NOT NULL DEFAULT 0,
  div_pick3       DECIMAL(14,4) NOT NULL DEFAULT 0,
  div_pick4       DECIMAL(14,4) NOT NULL DEFAULT 0,
  div_pick5       DECIMAL(14,4) NOT NULL DEFAULT 0,
  div_pick6       DECIMAL(14,4) NOT NULL DEFAULT 0,
  win             INT           NOT NULL DEFAULT 0,
  win_ganadores   INT           NOT NULL DEFAULT 0,
  llegadap2       INT           NOT NULL DEFAULT 0,
  llegadap3       INT           NOT NULL DEFAULT 0,
  llegadap4       INT           NOT NULL DEFAULT 0,
  llegadap5       INT           NOT NULL DEFAULT 0,
  llegadap6       INT           NOT NULL DEFAULT 0,
  reservado3      INT           NOT NULL DEFAULT 0,
  PRIMARY KEY (id_carrera),
  UNIQUE KEY uq_carreras_caballo (fecha, id_hipodromo, carrera, nu_caballo),
  KEY ix_carreras_hipodromo (id_hipodromo, fecha, carrera),
  KEY ix_carreras_hora (fecha, hora)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- caballos: the horse names already used, looked up by the race-card
-- window. A name is stored once, exactly as typed (binary collation: the
-- lookup and the deletion compare exactly; the search by part of the name
-- ignores case). fecha: the race date for which the name was first entered.
CREATE TABLE caballos (
  id_caballo INT         NOT NULL AUTO_INCREMENT,
  nombre     VARCHAR(60) NOT NULL COLLATE utf8mb4_bin,
  fecha      DATE        NULL,
  PRIMARY KEY (id_caballo),
  UNIQUE KEY uq_caballos_nombre (nombre)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- ---------------------------------------------------------------- master data: hipodromos_reglas, grupos
-- hipodromos_reglas: the payout caps of one class of racetrack, one row per
-- class. hipodromos.id_clase names its row; the result entries read the caps
-- by it. Rows come from outside the program (no numbering by the server);
-- the racetracks window only changes the caps of existing rows.
CREATE TABLE hipodromos_reglas (
  id_clase    INT NOT NULL,
  clase       VARCHAR(50)   NOT NULL DEFAULT '',
  win         DECIMAL(14,2) NOT NULL DEFAULT 0,
  place       DECIMAL(14,2) NOT NULL DEFAULT 0,
  showj       DECIMAL(14,2) NOT NULL DEFAULT 0,
  exacta      DECIMAL(14,2) NOT NULL DEFAULT 0,
  trifecta    DECIMAL(14,2) NOT NULL DEFAULT 0,
  superfecta  DECIMAL(14,2) NOT NULL DEFAULT 0,
  pick2       DECIMAL(14,2) NOT NULL DEFAULT 0,
  pick3       DECIMAL(14,2) NOT NULL DEFAULT 0,
  pick4       DECIMAL(14,2) NOT NULL DEFAULT 0,
  pick5       DECIMAL(14,2) NOT NULL DEFAULT 0,
  pick6       DECIMAL(14,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (id_clase),
  KEY ix_hipodromos_reglas_clase (clase)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- grupos: the groups into which centres are gathered (centroshipicos.id_grupo;
-- 0 or a value without a row means no group). ch is the name of a centre the
-- group row holds ("Cambiar Nombre" of the centres window renames it);
-- grupo is the id_ch of a centre as text, by which the auction window finds
-- the row of the user's centre and writes por_remate.
CREATE TABLE grupos (
  id_grupo    INT NOT NULL AUTO_INCREMENT,
  nombre      VARCHAR(100) NOT NULL DEFAULT '',
  ch          VARCHAR(100) NOT NULL DEFAULT '',
  grupo       VARCHAR(20)  NOT NULL DEFAULT '',
  por_remate  DECIMAL(7,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (id_grupo),
  KEY ix_grupos_nombre (nombre),
  KEY ix_grupos_grupo (grupo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- ---------------------------------------------------------------- exotic tickets: ma_exoticas and combination rows
-- ma_exoticas: one row per exotic (exacta 2, trifecta 3, superfecta 4) or
-- pick (5 to 9) ticket, 22 columns in the order of the positional insert
-- the sale has always used), typed as ma_principal: BIGINT key and code,
-- VARBINARY seals ('0' = not sealed), fecha_cobro NULL until paid, estatus
-- 0-4. Its keys come from seq_ma_exoticas: the sale takes the next value
-- in its first read (with the configuration and the race rows), writes the
-- row whole with its key, code (prefix 2) and seals, and looks it up by
-- that key when the reply to its write is lost. The key column has no
-- default, as ma_principal's and for the same reasons.
-- cantidad is the whole quantity (1 to 9999), factor the unit price.
-- reembolso_resultado (after the 22, named in every statement): 1 when the
-- refund (estatus 4, or 3 once paid) was made by the processing of the
-- race's results, for the ticket's scratched combinations; 0 for a
-- scratch's refund and every other ticket. Clearing a race's results
-- undoes the first kind and keeps the second.
CREATE SEQUENCE seq_ma_exoticas START WITH 1 INCREMENT BY 0 MINVALUE 1 NOCACHE NOCYCLE;
CREATE TABLE ma_exoticas (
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
  reembolso_resultado TINYINT NOT NULL DEFAULT 0,
  PRIMARY KEY (id_exotica),
  KEY ix_ma_exoticas_codigo (nu_boleto),
  KEY ix_ma_exoticas_carrera (fecha, id_hipodromo, carrera, id_juego),
  KEY ix_ma_exoticas_fecha_juego (fecha, id_juego, id_ch, id_usuario),
  KEY ix_ma_exoticas_usuario (id_usuario, id_exotica),
  CONSTRAINT ck_ma_exoticas_estatus CHECK (estatus BETWEEN 0 AND 4),
  CONSTRAINT ck_ma_exoticas_codigo CHECK (nu_boleto BETWEEN 0 AND 999999999999999),
  CONSTRAINT ck_ma_exoticas_juego CHECK (id_juego BETWEEN 2 AND 9)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The combination rows of an exacta, trifecta and superfecta ticket, one row
-- per combination, columns in the order of the positional insert: c1..c4
-- the horse of each position, ver 1 = winning combination, ret1..ret4 1 =
-- that position's horse scratched, aptas the ticket's number of rows, monto
-- the whole ticket's amount (one combination is monto / aptas). Rows are
-- never deleted (a cancelled ticket's rows stay). The sale writes a
-- ticket's rows in one multi-row insert, in the order of its plays; the
-- key keeps that order.
CREATE TABLE ma_exactas_det (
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

CREATE TABLE ma_trifecta_det (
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

CREATE TABLE ma_sf_det (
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

-- carreras_remate: the auction rows, one per horse entry of an auction race
-- and betting centre (id_ch), created together by the first load of the race
-- on a board of that centre. Every statement names its columns and the
-- centre by id_ch (there is no centre-name column). The unique key makes a
-- second creation of the same race and centre fail instead of doubling the
-- rows, and serves the board's look-ups (race and centre) and race
-- control's (race, horse). Amounts are DECIMAL(14,2), the percentage as in
-- centroshipicos.por_remate; buyers are free text ('casa', 'CASA', 'Casa' or
-- '999' mean the house; 'INV' and 'RET' mark invalidated and scratched
-- horses). Every column has its empty value as default.
CREATE TABLE carreras_remate (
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
CREATE TABLE ma_pks2 (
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

CREATE TABLE ma_pks3 (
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

CREATE TABLE ma_pks4 (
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

CREATE TABLE ma_pks5 (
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

CREATE TABLE ma_pks6 (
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
  reembolso_resultado TINYINT NOT NULL DEFAULT 0,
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
-- The audit counts a ticket's ALTERADO log rows by its numero.
ALTER TABLE bitacora ADD KEY IF NOT EXISTS ix_bitacora_numero (numero);

-- The log of pick result entries: one row per press of "Procesar Carrera",
-- read by nothing in the program. dividendo is the dividend per unit after
-- its base, typed as the div_ columns of carreras; carreras_pick the first
-- and last race ("3 /  5"), caballos_ganadores the winners as typed.
CREATE TABLE confirmaciones_piks (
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
-- Guessing guard of a secret typed at a window (core/BloqueoClave): three
-- wrong answers in a row block it for five minutes. One row per thing
-- guarded, keyed by what is locked ('anulacion_forzada/estacion <computer>',
-- 'porcentaje_remate/centro <id_ch>'), so a restart of a workstation does
-- not lift its block. `hasta` is in UTC; NULL or past: not blocked.
CREATE TABLE bloqueos_clave (
  objeto VARCHAR(150) NOT NULL,
  fallos INT NOT NULL DEFAULT 0,
  hasta DATETIME NULL,
  PRIMARY KEY (objeto)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
