-- Demo data: today's business date, two centres, a user of every level
-- (every demo password is "1234", stored hashed), three racetracks.
-- Later subsystems append their demo rows below.

INSERT INTO configuracion_datos
  (fila, fecha, dias, valor_ganador, cab_max, nu_administrador, nu_tecnico,
   exacta_cantcab, trifecta_cantcab, super_cantcab, factor, factor2, factorpk1, factorpk2,
   impresion_datos, empresa, rif, version, web, mora, mensaje, ver_derechosa, funtdolar, carrera)
VALUES
  (1, CURDATE(), 3, 1.00, 16, '0212-5550101', '0212-5550199',
   4, 5, 6, 2.00, 1.00, 2.00, 1.00,
   1, 'HÍPICA DEL SUR C.A.', 'J-30123456-7', 10025, 'https://descargas.example.com/morvik', 0,
   'Recuerde cerrar la caja al final del día.', 1, 0, 1);

INSERT INTO centroshipicos
  (id_ch, ch, contacto, telefono, correo, encargado, telefono_enc, id_grupo, grupo, subgrupo,
   name_empresa, rif_empresa, direccion_empresa, tlf_empresa, fecha_ingreso,
   por_ch, por_casa, por_admin, por_remate, por_rematecasa, por_rematador,
   apuesta_maxwin, apuesta_maxplace, apuesta_maxshow, maxapagarjuegos, ticket_cobro, bloqueo)
VALUES
  (1, 'CENTRO HÍPICO EL TRÉBOL', 'Ana Núñez', '0212-5551111', 'trebol@example.com', 'José Peña', '0414-5551111', 0, 'CT', 'CT1',
   'INVERSIONES EL TRÉBOL', 'J-40111222-3', 'Av. Principal, Caracas', '0212-5551112', '2024-01-15',
   40.00, 50.00, 10.00, 20.00, 10.00, 5.00,
   5000, 5000, 5000, 100000.00, 1, 1),
  (2, 'CENTRO HÍPICO LA HERRADURA', 'Luis Ortíz', '0261-5552222', 'herradura@example.com', 'María Díaz', '0414-5552222', 0, 'LH', 'LH1',
   'HERRADURA C.A.', 'J-40333444-5', 'Calle 72, Maracaibo', '0261-5552223', '2024-03-01',
   40.00, 50.00, 10.00, 20.00, 10.00, 5.00,
   3000, 3000, 3000, 50000.00, 0, 0);

INSERT INTO usuarios (usuario, clave, estatus, id_ch, nombre, nivel, id_usuario, mac, fecha_ingreso, ip_pc, hora_ingreso, version) VALUES
  ('admin',      '$argon2id$v=19$m=65536,t=2,p=1$s/e3s531wOlFmy/+KAe/6Q$CukLKt39S1o7A5M9qMEVOrcMTXUZryZVCnUzN5AyBpE', 'Activo', 1, 'Carlos Administrador', 'Administrador', 0, '', CURDATE(), '', NULL, NULL),
  ('oculto',     '$argon2id$v=19$m=65536,t=2,p=1$ivUsxqo3JBcJl4Bq7wKD0w$xOT6IGzRTv1nsE2FcChhx5KpMRcWRTnjIvMc5ulFLYM', 'Activo', 1, 'Soporte Técnico', 'Administrador Oculto', 0, '', CURDATE(), '', NULL, NULL),
  ('gerente',    '$argon2id$v=19$m=65536,t=2,p=1$vRrpZgqRVI1urb3Rhso6jw$HrTL8csP8EOeSZKJ/TsWu9I8109QpfHlp8EkAQyJNcc', 'Activo', 1, 'Gabriela Gerente', 'Gerente', 0, '', CURDATE(), '', NULL, NULL),
  ('supervisor', '$argon2id$v=19$m=65536,t=2,p=1$g9/nG18284XjkJnyPhoTMw$/5GN5tzAxSz6qD/7PDv3TxvZT5PhJ1JMWSRrMSfsTOI', 'Activo', 1, 'Samuel Supervisor', 'Supervisor', 0, '', CURDATE(), '', NULL, NULL),
  ('taquilla1',  '$argon2id$v=19$m=65536,t=2,p=1$B75RORQBV7p6QdTbwDkI/Q$m595zw/AgW/xmHx63sbh2RCDGxPAPw5W+V8aZithIbA', 'Activo', 1, 'Teresa Taquilla', 'Taquilla', 0, '', CURDATE(), '', NULL, NULL),
  ('taquilla2',  '$argon2id$v=19$m=65536,t=2,p=1$RouIggfE83jLaubHRwIivA$i4UgOc0Gx4DbCNgihyt4Kv4XVb57wKcHvmyKroCPc6E', 'Activo', 2, 'Tomás Taquilla', 'Taquilla', 0, '', CURDATE(), '', NULL, NULL),
  ('subasta',    '$argon2id$v=19$m=65536,t=2,p=1$kJQciKJ+ed8rzfzGbFMZXA$FL01gg2dYlPeyCTDHBsGLTsPjXIfvr++QggAdx2vbSY', 'Activo', 1, 'Rubén Rematador', 'Subasta', 0, '', CURDATE(), '', NULL, NULL),
  ('socio',      '$argon2id$v=19$m=65536,t=2,p=1$EPqhAhtirxkuDzvro2iWQg$VsQMPf9IqEoIAtNN1E3EBbmBY6uIBwMmmSBZPE/xEQc', 'Activo', 2, 'Sofía Socia', 'Socio', 0, '', CURDATE(), '', NULL, NULL);

INSERT INTO hipodromos (id_hipodromo, hipodromo, estatus, id_clase) VALUES
  (1, 'LA RINCONADA', 1, 1),
  (2, 'GULFSTREAM PARK', 1, 2),
  (3, 'SANTA ANITA', 0, 2);

-- ---------------------------------------------------------------- master data: hipodromos_reglas, grupos
-- The caps of the demo racetracks' classes (1: La Rinconada; 2: Gulfstream
-- Park, Santa Anita) and two groups, one per demo centre.
INSERT INTO hipodromos_reglas
  (id_clase, clase, win, place, showj, exacta, trifecta, superfecta, pick2, pick3, pick4, pick5, pick6)
VALUES
  (1, 'NACIONAL',      5000.00, 3000.00, 2000.00, 20000.00, 50000.00, 100000.00, 10000.00, 25000.00, 50000.00, 100000.00, 200000.00),
  (2, 'INTERNACIONAL', 8000.00, 5000.00, 3000.00, 30000.00, 80000.00, 150000.00, 15000.00, 40000.00, 80000.00, 150000.00, 300000.00);

INSERT INTO grupos (id_grupo, nombre, ch, grupo, por_remate) VALUES
  (1, 'GRUPO CENTRAL',   'CENTRO HÍPICO EL TRÉBOL',    '1', 20.00),
  (2, 'GRUPO OCCIDENTE', 'CENTRO HÍPICO LA HERRADURA', '2', 20.00);

UPDATE centroshipicos SET id_grupo = 1 WHERE id_ch = 1;
UPDATE centroshipicos SET id_grupo = 2 WHERE id_ch = 2;
