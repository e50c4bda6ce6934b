-- Brings the tables of a central database made by an earlier version up to
-- the current schema: what db/central.sql cannot do, since it creates only
-- the tables and sequences that are missing and leaves the others as they
-- are. Loaded after db/central.sql and before db/procedimientos.sql and
-- db/version.sql (db/README.md), on a new database as on an older one:
-- every step does nothing when already done, so it is safe to run again.
-- A change to an existing table goes here as one more step at the end (and
-- in the table's definition in db/central.sql); a new table needs nothing
-- here.

-- Ticket keys from a sequence: a sale takes its ticket's key before it
-- writes the row. The sequence goes on after the highest key in use and
-- never goes back.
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

-- seq_ma_exoticas without a cache, as seq_ma_principal.
SET @proxima = (SELECT IF(increment <> 0 OR cache_size <> 0, NEXT VALUE FOR seq_ma_exoticas, NULL) FROM seq_ma_exoticas);
ALTER SEQUENCE seq_ma_exoticas INCREMENT BY 0 NOCACHE;
INSERT INTO seq_ma_exoticas
  SELECT @proxima, minimum_value, maximum_value, start_value, increment, cache_size, cycle_option, cycle_count
  FROM seq_ma_exoticas WHERE @proxima IS NOT NULL;
-- A ma_exoticas made by an earlier version took NEXT VALUE FOR the sequence
-- as its key's default: it has none from now on.
ALTER TABLE ma_exoticas ALTER COLUMN id_exotica DROP DEFAULT;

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

-- A ventas_auditoria made by an earlier version lacks the audit's keys; the
-- audit also counts a ticket's ALTERADO log rows by its numero.
ALTER TABLE ventas_auditoria ADD KEY IF NOT EXISTS ix_ventas_auditoria_carrera (fecha, carrera);
ALTER TABLE ventas_auditoria ADD KEY IF NOT EXISTS ix_ventas_auditoria_numero (numero, id_auditoria);
ALTER TABLE bitacora ADD KEY IF NOT EXISTS ix_bitacora_numero (numero);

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
