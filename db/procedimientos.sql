-- Views, functions and procedures of the central database. Loaded after
-- db/central.sql and db/actualizar.sql (db/README.md), on a new database
-- as on an older one: each is replaced whole (CREATE OR REPLACE), so the
-- database gets exactly these, and a view finds the columns the upgrade
-- has just added.

-- ---------------------------------------------------------------- views
-- configuracion: the one row of configuracion_datos as the program reads
-- and updates it, with "hora" the server's clock at every read.
CREATE OR REPLACE VIEW configuracion AS
SELECT fecha, CURTIME() AS hora, dias, valor_ganador, cab_max, nu_administrador,
       nu_tecnico, exacta_cantcab, trifecta_cantcab, super_cantcab, factor, factor2,
       factorpk1, factorpk2, impresion_datos, empresa, rif, version, web, mora,
       mensaje, ver_derechosa, centrarform, funtdolar, carrera, mensajetaq,
       mensajeclientes, modificar, opcioncupowin, pedirclave, admin_cupo, clave_win
FROM configuracion_datos;

-- ---------------------------------------------------------------- procedures
-- Procedures of the clerk's actions. The central server sits at the end of
-- slow links: each of these carries a whole step of an action in one
-- request, every value a parameter. Their bodies run under the strict
-- sql_mode of the session that created them. They run with the rights of
-- the workstation that calls them (SQL SECURITY INVOKER): nothing more than
-- its own statements could do, and the session keeps its own account while
-- one runs, so that after a lost reply the workstation still sees its lost
-- session until it ends.
DELIMITER //

-- The race's sale flag (its first row) and whether it has a result (its
-- order or a win/place/show or exotic dividend), for a ticket's race: what
-- a cancellation checks, with the result of the ticket's own game below.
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

-- The legs of a ticket's game: pick 2 to pick 6 (games 5 to 9) run on
-- consecutive races from the race stored on the ticket; any other game on
-- that race alone.
CREATE OR REPLACE FUNCTION piernas_de_juego(p_id_juego INT) RETURNS INT
DETERMINISTIC NO SQL
SQL SECURITY INVOKER
RETURN IF(p_id_juego BETWEEN 5 AND 9, p_id_juego - 3, 1)//

-- Whether a ticket's own game has a result (game 0: win/place/show): the
-- race of a win/place/show or exotic ticket has one; a pick's, any of its
-- legs has one, or its own pick result is stored (the game's dividend on
-- its last leg: a processing writes it, partial or whole, and a reset of
-- the pick leaves it).
CREATE OR REPLACE FUNCTION boleto_con_resultado(p_fecha DATE, p_id_hipodromo INT, p_carrera INT, p_id_juego INT)
RETURNS INT
READS SQL DATA
SQL SECURITY INVOKER
BEGIN
  DECLARE v_piernas INT DEFAULT piernas_de_juego(p_id_juego);
  DECLARE k INT DEFAULT 0;
  WHILE k < v_piernas DO
    IF carrera_con_resultado(p_fecha, p_id_hipodromo, p_carrera + k) THEN
      RETURN 1;
    END IF;
    SET k = k + 1;
  END WHILE;
  RETURN v_piernas > 1 AND EXISTS (
    SELECT 1 FROM carreras r WHERE r.fecha = p_fecha AND r.id_hipodromo = p_id_hipodromo
      AND r.carrera = p_carrera + v_piernas - 1
      AND CASE v_piernas WHEN 2 THEN r.div_pick2 WHEN 3 THEN r.div_pick3 WHEN 4 THEN r.div_pick4
                         WHEN 5 THEN r.div_pick5 ELSE r.div_pick6 END > 0);
END//

-- p_clave, a key this session has just drawn from p_secuencia
-- (seq_ma_principal or seq_ma_exoticas), made one of this node's share
-- (tickets/GuardarBoleto.h): a key of another node's share, which a node of
-- a cluster gives for a moment after it starts or its members change, is
-- dropped, the sequence set past it (which takes the node's share now) and
-- the next key drawn; a few times at most, while the members keep changing.
CREATE OR REPLACE PROCEDURE clave_de_este_nodo(IN p_secuencia VARCHAR(20), INOUT p_clave BIGINT)
MODIFIES SQL DATA
SQL SECURITY INVOKER
BEGIN
  DECLARE v_vez INT DEFAULT 0;
  WHILE v_vez < 3 AND @@auto_increment_increment > 1
        AND p_clave MOD @@auto_increment_increment <> @@auto_increment_offset MOD @@auto_increment_increment DO
    IF p_secuencia = 'seq_ma_exoticas' THEN
      EXECUTE IMMEDIATE CONCAT('DO SETVAL(seq_ma_exoticas, ', p_clave + 1, ')');
      SET p_clave = NEXT VALUE FOR seq_ma_exoticas;
    ELSE
      EXECUTE IMMEDIATE CONCAT('DO SETVAL(seq_ma_principal, ', p_clave + 1, ')');
      SET p_clave = NEXT VALUE FOR seq_ma_principal;
    END IF;
    SET v_vez = v_vez + 1;
  END WHILE;
END//

-- The same for a ticket key of ma_principal, the key as a result.
CREATE OR REPLACE PROCEDURE clave_boleto_de_este_nodo(IN p_clave BIGINT)
MODIFIES SQL DATA
SQL SECURITY INVOKER
BEGIN
  DECLARE v_clave BIGINT DEFAULT p_clave;
  CALL clave_de_este_nodo('seq_ma_principal', v_clave);
  SELECT v_clave AS clave_boleto;
END//

-- What an exotic or pick sale reads, in one result: the configuration row,
-- the ticket's key from seq_ma_exoticas (drawn first, one key for the whole
-- result, of this node's share: clave_de_este_nodo), the
-- racetrack's highest race of the day, and one row per horse row of the
-- races p_desde..p_hasta (one row of NULLs when they have none), under a
-- share lock that lasts until the end of the caller's transaction.
CREATE OR REPLACE PROCEDURE leer_venta_exotica(IN p_id_hipodromo INT, IN p_desde INT, IN p_hasta INT)
READS SQL DATA
SQL SECURITY INVOKER
BEGIN
  DECLARE v_clave BIGINT;
  SET v_clave = NEXT VALUE FOR seq_ma_exoticas;
  CALL clave_de_este_nodo('seq_ma_exoticas', v_clave);
  SELECT c.*, k.clave_boleto,
         (SELECT MAX(u.carrera) FROM carreras u WHERE u.fecha = c.fecha AND u.id_hipodromo = p_id_hipodromo)
           AS ultima_carrera,
         r.id_carrera AS fila_id_carrera, r.carrera AS fila_carrera, r.nu_caballo AS fila_nu_caballo,
         r.retirado AS fila_retirado, r.estado AS fila_estado, r.venta AS fila_venta, r.ventap2 AS fila_p2,
         r.ventap3 AS fila_p3, r.ventap4 AS fila_p4, r.ventap5 AS fila_p5, r.ventap6 AS fila_p6
  FROM configuracion c CROSS JOIN (SELECT v_clave AS clave_boleto) k
  LEFT JOIN carreras r ON r.carrera >= p_desde AND r.carrera <= p_hasta AND r.fecha = c.fecha
                       AND r.id_hipodromo = p_id_hipodromo
  ORDER BY r.carrera, r.nu_caballo LOCK IN SHARE MODE;
END//

-- The sale's first request: its transaction begins, and the read above.
CREATE OR REPLACE PROCEDURE abrir_venta_exotica(IN p_id_hipodromo INT, IN p_desde INT, IN p_hasta INT)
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
-- when its status, the race's sale flag and whether its game has a result
-- are those the caller checked (p_estatus, p_venta, p_procesada), its log
-- row (bitacora or bitacora_exoticas), the guarded delete of the row
-- (exactly one), a pick ticket's combination rows (games 5 to 9), and
-- COMMIT; otherwise nothing is written. Answers one row: anulado (1 done, 0
-- not), and the status and race state found (estatus NULL: no such row),
-- from which the caller tells why.
--
-- The race rows of the ticket's game (its race, or a pick's legs) are
-- locked shared before the ticket row, in the order in which a processing,
-- a reset or a scratch of those races locks them (races, then tickets):
-- one of these (or a change of the sale flag) under way is waited for, and
-- what it wrote seen; one that comes later waits for the cancellation to
-- end. Nothing is read in the transaction before those locks are held, so
-- the state read after them is the state committed.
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
  DECLARE v_fecha DATE DEFAULT NULL;
  DECLARE v_hipodromo INT DEFAULT NULL;
  DECLARE v_carrera INT DEFAULT NULL;
  DECLARE v_ultima INT DEFAULT NULL;
  DECLARE v_filas INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  -- The ticket's races, before the transaction: the date, racetrack, race
  -- and game of a ticket are its sale's.
  IF p_origen = 1 THEN
    SELECT t.fecha, t.id_hipodromo, t.carrera, 0 INTO v_fecha, v_hipodromo, v_carrera, v_juego
      FROM ma_principal t WHERE t.numero = p_clave;
  ELSEIF p_origen = 2 THEN
    SELECT t.fecha, t.id_hipodromo, t.carrera, t.id_juego INTO v_fecha, v_hipodromo, v_carrera, v_juego
      FROM ma_exoticas t WHERE t.id_exotica = p_clave;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Tabla de boletos desconocida';
  END IF;
  SET v_ultima = v_carrera + piernas_de_juego(v_juego) - 1;
  START TRANSACTION;
  SELECT COUNT(*) INTO v_filas FROM carreras r
    WHERE r.fecha = v_fecha AND r.id_hipodromo = v_hipodromo AND r.carrera BETWEEN v_carrera AND v_ultima
    LOCK IN SHARE MODE;
  IF p_origen = 1 THEN
    SELECT t.estatus, venta_de_carrera(t.fecha, t.id_hipodromo, t.carrera),
           boleto_con_resultado(t.fecha, t.id_hipodromo, t.carrera, 0), 0
      INTO v_estatus, v_venta, v_procesada, v_juego
      FROM ma_principal t WHERE t.numero = p_clave FOR UPDATE;
  ELSE
    SELECT t.estatus, venta_de_carrera(t.fecha, t.id_hipodromo, t.carrera),
           boleto_con_resultado(t.fecha, t.id_hipodromo, t.carrera, t.id_juego), t.id_juego
      INTO v_estatus, v_venta, v_procesada, v_juego
      FROM ma_exoticas t WHERE t.id_exotica = p_clave FOR UPDATE;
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
