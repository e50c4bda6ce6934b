-- A central database as an earlier version of the program made it (its
-- db/central.sql, kept here unchanged below the rows' header), with a few
-- rows of a working day at the end: the upgrade test loads it, brings it up
-- to the schema with the schema's files, and compares the result with a
-- database created new. This version's ticket keys default to the next
-- value of their sequences, which step by 1 with a cache; it has no
-- procedures, no schema version, no ventas_auditoria, marcas_escritura or
-- confirmaciones_piks, no reembolso_resultado and fewer indexes.
-- Never edit the schema part: it stands for databases in use.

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
-- Its keys come from the sequence seq_ma_principal, also when an insert
-- names no key: the sale takes the next value in the same read as the
-- configuration and the race row, so it knows its ticket's key (and code)
-- before it writes, and can look the ticket up by it when the reply to its
-- insert is lost.
CREATE SEQUENCE seq_ma_principal START WITH 1 INCREMENT BY 1 MINVALUE 1 NOCYCLE;
CREATE TABLE ma_principal (
  numero        BIGINT        NOT NULL DEFAULT (NEXT VALUE FOR seq_ma_principal),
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
-- 0-4. Its keys come from seq_ma_exoticas, also when an insert names none:
-- the sale takes the next value in its first read (with the configuration
-- and the race rows), writes the row whole with its code (prefix 2) and
-- seals, and looks it up by that key when the reply to its write is lost.
-- cantidad is the whole quantity (1 to 9999), factor the unit price.
CREATE SEQUENCE seq_ma_exoticas START WITH 1 INCREMENT BY 1 MINVALUE 1 NOCYCLE;
CREATE TABLE ma_exoticas (
  id_exotica    BIGINT        NOT NULL DEFAULT (NEXT VALUE FOR seq_ma_exoticas),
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

-- ---------------------------------------------------------------- rows of a working day
INSERT INTO centroshipicos (id_ch, ch, por_remate) VALUES (1, 'CENTRO UNO', 12.50), (2, 'CENTRO DOS', 0);
INSERT INTO usuarios (usuario, clave, nivel, id_ch, nombre) VALUES ('ana', 'x', 'Taquilla', 1, 'ANA PÉREZ');
INSERT INTO hipodromos (id_hipodromo, hipodromo, estatus, id_clase) VALUES (1, 'LA RINCONADA', 1, 1);
INSERT INTO configuracion_datos (fila, fecha, dias, empresa) VALUES (1, '2026-12-15', 3, 'HÍPICA ÑANDÚ');
INSERT INTO carreras (fecha, hora, carrera, caballo, nu_caballo, id_hipodromo, venta, div_win1a, div_exacta)
VALUES ('2026-12-15', '13:00:00', 1, 'RELÁMPAGO', 1, 1, 1, 3.22, 14.5),
       ('2026-12-15', '13:00:00', 1, 'TRUENO', 2, 1, 1, 0, 0);
INSERT INTO ma_principal (carrera, caballo, win, id_usuario, id_ch, hora, fecha, nu_boleto, llave)
VALUES (1, 1, 10.00, 1, 1, '12:00:00', '2026-12-15', 112150000000001, X'00FF8081'),
       (1, 2, 5.50, 1, 1, '12:01:00', '2026-12-15', 112150000000002, '0');
INSERT INTO ma_exoticas (id_ch, fecha, jugada, monto, estatus, id_hipodromo, carrera, llave1, nu_boleto, hora,
                         cantidad, id_usuario, factor, id_juego)
VALUES (1, '2026-12-15', '1-2', 2.00, 0, 1, 1, X'C3A9FF', 212150000000001, '12:02:00', 1, 1, 2.00, 2);
INSERT INTO ma_exactas_det (id_hipodromo, carrera, monto, c1, c2, fecha, nu_boleto, id_ch, aptas)
VALUES (1, 1, 2.00, 1, 2, '2026-12-15', 212150000000001, 1, 1);
INSERT INTO ma_exoticas_ventaspasadas (id_exotica, id_ch, fecha, jugada, monto, estatus, id_hipodromo, carrera,
                                       nu_boleto, hora, cantidad, id_usuario, factor, id_juego)
VALUES (77, 1, '2026-12-01', '3-4-5', 6.00, 5, 1, 2, 212010000000077, '15:00:00', 1, 1, 6.00, 3);
INSERT INTO cobros_boleto (token, origen, clave, nu_boleto, estatus, cobrado, fecha_cobro, id_usuario, id_ch)
VALUES ('0123456789abcdef0123456789abcdef', 1, 1, 112150000000001, 2, 32.20, '2026-12-15', 1, 1);
