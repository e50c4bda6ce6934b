-- What the workstations' account 'morvik' may do on the central database
-- "morvik": exactly the program's own statements, table by table.
-- Run as an account that may grant (root, the server's administrator)
-- after the schema's files (db/README.md), and again after every upgrade
-- that adds a table: a table grant names a table that exists.
--
--   mariadb -u root -p < db/permisos.sql
--
-- Written for the account 'morvik'@'%'; scripts/db.sh and the tests put
-- their own host (and test database) in its place. docs/cuentas.md says
-- what each write is for and what stops working without it.

-- Every table, view and sequence is read; the procedures and functions of
-- the sale and of the cancellation run with the caller's rights.
GRANT SELECT, EXECUTE ON `morvik`.* TO 'morvik'@'%';

-- Tickets: the sales (the key from its sequence, the combination rows),
-- the guarded changes of status (pay, refund, prize), the cancellation
-- (the ticket's row goes into the log and out of its table) and the
-- scratches and results, which mark combination rows.
GRANT INSERT ON `morvik`.`seq_ma_principal` TO 'morvik'@'%';
GRANT INSERT ON `morvik`.`seq_ma_exoticas` TO 'morvik'@'%';
GRANT INSERT, UPDATE, DELETE ON `morvik`.`ma_principal` TO 'morvik'@'%';
GRANT INSERT, UPDATE, DELETE ON `morvik`.`ma_exoticas` TO 'morvik'@'%';
GRANT UPDATE ON `morvik`.`ma_exoticas_ventaspasadas` TO 'morvik'@'%';
GRANT INSERT, UPDATE ON `morvik`.`ma_exactas_det` TO 'morvik'@'%';
GRANT INSERT, UPDATE ON `morvik`.`ma_trifecta_det` TO 'morvik'@'%';
GRANT INSERT, UPDATE ON `morvik`.`ma_sf_det` TO 'morvik'@'%';
GRANT INSERT, UPDATE, DELETE ON `morvik`.`ma_pks2` TO 'morvik'@'%';
GRANT INSERT, UPDATE, DELETE ON `morvik`.`ma_pks3` TO 'morvik'@'%';
GRANT INSERT, UPDATE, DELETE ON `morvik`.`ma_pks4` TO 'morvik'@'%';
GRANT INSERT, UPDATE, DELETE ON `morvik`.`ma_pks5` TO 'morvik'@'%';
GRANT INSERT, UPDATE, DELETE ON `morvik`.`ma_pks6` TO 'morvik'@'%';
GRANT INSERT ON `morvik`.`confirmaciones_piks` TO 'morvik'@'%';

-- Logs, written once: the cancellations, the payments, the audit of
-- altered tickets and the marks of the verified writes. Only the purge of
-- old rows of the race-card window deletes: the cancellation log's rows
-- (bitacora) dated before the date chosen there.
GRANT INSERT, DELETE ON `morvik`.`bitacora` TO 'morvik'@'%';
GRANT INSERT ON `morvik`.`bitacora_exoticas` TO 'morvik'@'%';
GRANT INSERT ON `morvik`.`cobros_boleto` TO 'morvik'@'%';
GRANT INSERT ON `morvik`.`ventas_auditoria` TO 'morvik'@'%';
GRANT INSERT ON `morvik`.`marcas_escritura` TO 'morvik'@'%';
GRANT UPDATE ON `morvik`.`ventas_general` TO 'morvik'@'%';

-- Races, results, the auction and the master data the administration's
-- windows keep.
GRANT INSERT, UPDATE, DELETE ON `morvik`.`carreras` TO 'morvik'@'%';
GRANT INSERT, UPDATE, DELETE ON `morvik`.`caballos` TO 'morvik'@'%';
GRANT INSERT, UPDATE, DELETE ON `morvik`.`carreras_remate` TO 'morvik'@'%';
GRANT INSERT, UPDATE, DELETE ON `morvik`.`hipodromos` TO 'morvik'@'%';
GRANT UPDATE ON `morvik`.`hipodromos_reglas` TO 'morvik'@'%';
GRANT INSERT, UPDATE, DELETE ON `morvik`.`centroshipicos` TO 'morvik'@'%';
GRANT UPDATE ON `morvik`.`grupos` TO 'morvik'@'%';
GRANT INSERT, UPDATE, DELETE ON `morvik`.`usuarios` TO 'morvik'@'%';
GRANT UPDATE ON `morvik`.`configuracion` TO 'morvik'@'%';

-- The guard against guessing an override code or a manager's password
-- counts and blocks; the program never deletes its rows.
GRANT INSERT, UPDATE ON `morvik`.`bloqueos_clave` TO 'morvik'@'%';
