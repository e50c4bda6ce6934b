-- The demo's ticket day for the ticket search, run by scripts/run.sh right
-- after db/demo.sql. Apart from demo.sql because the suites that open the
-- demo rows start with no ticket at all.
-- ---------------------------------------------------------------- ticket search
-- A day ten days back for the tab "B0LETOS": tickets of every game and
-- status at both centres (taquilla1 at EL TRÉBOL, taquilla2 at LA
-- HERRADURA), pick 3 combinations with their marks (ver), and a ticket
-- cancelled that day, which lives only in the log. Keys come from the
-- sequences; each ticket's time tells it apart for its combination rows.
INSERT INTO ma_principal (numero, carrera, caballo, win, place, showj, id_usuario, id_ch, hora, fecha, estatus, cobrado, fecha_cobro, id_hipodromo)
SELECT NEXT VALUE FOR seq_ma_principal, t.carrera, t.caballo, t.win, t.place, t.showj, u.id_usuario, u.id_ch, t.hora, CURDATE() - INTERVAL 10 DAY,
       t.estatus, t.cobrado, IF(t.estatus IN (2, 3), CURDATE() - INTERVAL 10 DAY, NULL), 1
FROM (SELECT 1 AS n, 'taquilla1' AS usuario, 1 AS carrera, 5 AS caballo, 10.00 AS win, 0.00 AS place, 0.00 AS showj,
             '11:00:01' AS hora, 0 AS estatus, 0.00 AS cobrado
      UNION ALL SELECT 2, 'taquilla1', 2, 3, 5.00, 5.00, 0.00, '11:00:02', 1, 18.50
      UNION ALL SELECT 3, 'taquilla1', 1, 5, 0.00, 0.00, 4.00, '11:00:03', 2, 7.20
      UNION ALL SELECT 4, 'taquilla2', 1, 7, 20.00, 0.00, 0.00, '11:00:04', 3, 20.00
      UNION ALL SELECT 5, 'taquilla2', 2, 5, 0.00, 2.50, 0.00, '11:00:05', 4, 2.50) t
JOIN usuarios u ON u.usuario = t.usuario
ORDER BY t.n;
UPDATE ma_principal SET nu_boleto = CONCAT('1', DATE_FORMAT(fecha, '%m%d'), numero)
WHERE fecha = CURDATE() - INTERVAL 10 DAY AND nu_boleto = 0;

INSERT INTO ma_exoticas (id_exotica, id_ch, fecha, jugada, monto, cobrado, estatus, fecha_cobro, id_hipodromo, carrera, hora, cantidad, id_usuario, factor, id_juego)
SELECT NEXT VALUE FOR seq_ma_exoticas, u.id_ch, CURDATE() - INTERVAL 10 DAY, t.jugada, t.monto, t.cobrado, t.estatus,
       IF(t.estatus IN (2, 3), CURDATE() - INTERVAL 10 DAY, NULL), 1, t.carrera, t.hora, 1, u.id_usuario, t.monto, t.id_juego
FROM (SELECT 1 AS n, 'taquilla1' AS usuario, 2 AS id_juego, 1 AS carrera, 'EX: 1-2' AS jugada, 4.00 AS monto,
             0 AS estatus, 0.00 AS cobrado, '11:00:06' AS hora
      UNION ALL SELECT 2, 'taquilla2', 2, 2, 'EX: 5-3', 6.00, 1, 30.00, '11:00:07'
      UNION ALL SELECT 3, 'taquilla1', 3, 3, 'TF: 2-4-6', 3.00, 2, 15.00, '11:00:08'
      UNION ALL SELECT 4, 'taquilla1', 4, 3, 'SF: 5-1-2-3', 12.00, 4, 12.00, '11:00:09'
      UNION ALL SELECT 5, 'taquilla2', 4, 3, 'SF: 1-2-3-4', 24.00, 3, 24.00, '11:00:10'
      UNION ALL SELECT 6, 'taquilla1', 6, 1, 'P3: + 5+ 6 / 1 / 2', 8.00, 0, 0.00, '11:00:11'
      UNION ALL SELECT 7, 'taquilla2', 6, 1, 'P3: 3 / 3 / 3', 3.00, 1, 45.00, '11:00:12'
      UNION ALL SELECT 8, 'taquilla1', 6, 1, 'P3: 1 / 5 / 1', 2.00, 0, 0.00, '11:00:13') t
JOIN usuarios u ON u.usuario = t.usuario
ORDER BY t.n;
UPDATE ma_exoticas SET nu_boleto = CONCAT('2', DATE_FORMAT(fecha, '%m%d'), id_exotica)
WHERE fecha = CURDATE() - INTERVAL 10 DAY AND nu_boleto = 0;

INSERT INTO ma_exactas_det (id_hipodromo, carrera, monto, c1, c2, fecha, nu_boleto, ver, id_ch, aptas)
SELECT id_hipodromo, carrera, monto, c.c1, c.c2, fecha, nu_boleto, 0, id_ch, 1
FROM ma_exoticas
JOIN (SELECT '11:00:06' AS hora, 1 AS c1, 2 AS c2 UNION ALL SELECT '11:00:07', 5, 3) c USING (hora)
WHERE fecha = CURDATE() - INTERVAL 10 DAY;
INSERT INTO ma_trifecta_det (id_hipodromo, carrera, monto, c1, c2, c3, fecha, nu_boleto, ver, id_ch, aptas)
SELECT id_hipodromo, carrera, monto, 2, 4, 6, fecha, nu_boleto, 1, id_ch, 1
FROM ma_exoticas WHERE fecha = CURDATE() - INTERVAL 10 DAY AND hora = '11:00:08';
INSERT INTO ma_sf_det (id_hipodromo, carrera, monto, c1, c2, c3, c4, fecha, nu_boleto, ver, id_ch, aptas)
SELECT id_hipodromo, carrera, monto, c.c1, c.c2, c.c3, c.c4, fecha, nu_boleto, 0, id_ch, 1
FROM ma_exoticas
JOIN (SELECT '11:00:09' AS hora, 5 AS c1, 1 AS c2, 2 AS c3, 3 AS c4 UNION ALL SELECT '11:00:10', 1, 2, 3, 4) c USING (hora)
WHERE fecha = CURDATE() - INTERVAL 10 DAY;
INSERT INTO ma_pks3 (id_hipodromo, carrera_inicio, carrera_final, monto, c1, c2, c3, fecha, nu_boleto, ver, id_ch, aptas)
SELECT id_hipodromo, 1, 3, monto, c.c1, c.c2, c.c3, fecha, nu_boleto, c.ver, id_ch, c.aptas
FROM ma_exoticas
JOIN (SELECT '11:00:11' AS hora, 5 AS c1, 1 AS c2, 2 AS c3, 1 AS ver, 2 AS aptas
      UNION ALL SELECT '11:00:11', 6, 1, 2, 0, 2
      UNION ALL SELECT '11:00:12', 3, 3, 3, 1, 1
      UNION ALL SELECT '11:00:13', 1, 5, 1, 0, 1) c USING (hora)
WHERE fecha = CURDATE() - INTERVAL 10 DAY;

-- The cancelled ticket: its key taken from the sequence, never in ma_principal.
INSERT INTO bitacora (numero, carrera, caballo, win, place, showj, id_usuario, id_ch, hora, fecha, estatus, nu_boleto,
                      cobrado, motivo, id_usuariointo, tipo_motivo, id_hipodromo, hora_operacion)
SELECT k.numero, 1, 5, 30.00, 0, 0, u.id_usuario, u.id_ch, '11:00:14', CURDATE() - INTERVAL 10 DAY, 5,
       CONCAT('1', DATE_FORMAT(CURDATE() - INTERVAL 10 DAY, '%m%d'), k.numero), 0, 'ERROR DE TAQUILLA',
       u.id_usuario, 'ANULADO', 1, '11:01:00'
FROM (SELECT NEXT VALUE FOR seq_ma_principal AS numero) k
JOIN usuarios u ON u.usuario = 'taquilla1';
