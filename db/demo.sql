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
  (1, 'EL TRÉBOL', 'Ana Núñez', '0212-5551111', 'trebol@example.com', 'José Peña', '0414-5551111', 0, 'CT', 'CT1',
   'INVERSIONES EL TRÉBOL', 'J-40111222-3', 'Av. Principal, Caracas', '0212-5551112', '2024-01-15',
   40.00, 50.00, 10.00, 20.00, 10.00, 5.00,
   5000, 5000, 5000, 100000.00, 1, 1),
  (2, 'LA HERRADURA', 'Luis Ortíz', '0261-5552222', 'herradura@example.com', 'María Díaz', '0414-5552222', 0, 'LH', 'LH1',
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

-- ---------------------------------------------------------------- race card (carreras, caballos)
-- Today's card (the business date) on the two racetracks racing today:
-- LA RINCONADA 6 races, GULFSTREAM PARK 5 races. Win/place/show and exotics
-- are on sale (venta, vv) on every race but GULFSTREAM PARK race 1, which
-- is closed; picks 2 to 5 whose first leg is LA RINCONADA race 2 are open
-- (the auction board's flags are set at the end). Horse 4 of LA RINCONADA race 3 is
-- scratched. Every name is in caballos.
INSERT INTO carreras
  (id_carrera, fecha, hora, carrera, caballo, retirado, estado, apuesta_max_win, nu_caballo, id_hipodromo,
   venta, vv, venta_rm, ventap2, ventap3, ventap4, ventap5, ventap6, reservado1, reservado2)
VALUES
  (NULL, CURDATE(), '12:00:00', 1, 'EL GRAN ESTELAR', 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '12:00:00', 1, 'LUNA DE PLATA', 0, 0, 0, 2, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '12:00:00', 1, 'TORMENTA DEL SUR', 0, 0, 0, 3, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '12:00:00', 1, 'MAÑANERO', 0, 0, 0, 4, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '12:00:00', 1, 'REY DEL CARIBE', 0, 0, 0, 5, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '12:00:00', 1, 'BRISA MARINA', 0, 0, 0, 6, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '12:00:00', 1, 'CENTELLA', 0, 0, 0, 7, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '12:00:00', 1, 'PIEDRA AZUL', 0, 0, 0, 8, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '13:00:00', 2, 'VIENTO LLANERO', 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1),
  (NULL, CURDATE(), '13:00:00', 2, 'DON PANCHO', 0, 0, 0, 2, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1),
  (NULL, CURDATE(), '13:00:00', 2, 'LA PRIMOROSA', 0, 0, 0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1),
  (NULL, CURDATE(), '13:00:00', 2, 'RAYO DE LUZ', 0, 0, 0, 4, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1),
  (NULL, CURDATE(), '13:00:00', 2, 'SULTÁN', 0, 0, 0, 5, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1),
  (NULL, CURDATE(), '13:00:00', 2, 'GITANO REAL', 0, 0, 0, 6, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1),
  (NULL, CURDATE(), '13:00:00', 2, 'TREN DE ORO', 0, 0, 0, 7, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1),
  (NULL, CURDATE(), '13:00:00', 2, 'CAMPEÓN ANDINO', 0, 0, 0, 8, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1),
  (NULL, CURDATE(), '13:00:00', 2, 'ESTRELLA FUGAZ', 0, 0, 0, 9, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1),
  (NULL, CURDATE(), '13:00:00', 2, 'DULCE MORENA', 0, 0, 0, 10, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1),
  (NULL, CURDATE(), '14:00:00', 3, 'CÓNDOR DE LOS ANDES', 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '14:00:00', 3, 'GRAN CHAMÁN', 0, 0, 0, 2, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '14:00:00', 3, 'HURACÁN DEL LLANO', 0, 0, 0, 3, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '14:00:00', 3, 'BAMBINO', 1, 0, 0, 4, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '14:00:00', 3, 'CARAMELO', 0, 0, 0, 5, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '14:00:00', 3, 'FLOR DE ARAGUA', 0, 0, 0, 6, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '14:00:00', 3, 'EL INDOMABLE', 0, 0, 0, 7, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '15:00:00', 4, 'REINA DE COPAS', 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '15:00:00', 4, 'TRUENO', 0, 0, 0, 2, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '15:00:00', 4, 'SEÑOR DEL VIENTO', 0, 0, 0, 3, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '15:00:00', 4, 'NOCHE BUENA', 0, 0, 0, 4, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '15:00:00', 4, 'MORROCOY', 0, 0, 0, 5, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '15:00:00', 4, 'ALMA LLANERA', 0, 0, 0, 6, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '15:00:00', 4, 'BUEN PASTOR', 0, 0, 0, 7, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '15:00:00', 4, 'AVENTURERO', 0, 0, 0, 8, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '15:00:00', 4, 'GOLPE DE SUERTE', 0, 0, 0, 9, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '15:00:00', 4, 'MAR DE FONDO', 0, 0, 0, 10, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '15:00:00', 4, 'EL SABANERO', 0, 0, 0, 11, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '15:00:00', 4, 'TIERRA FIRME', 0, 0, 0, 12, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '16:00:00', 5, 'FUEGO CRUZADO', 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '16:00:00', 5, 'PRÍNCIPE AZUL', 0, 0, 0, 2, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '16:00:00', 5, 'CANDELA', 0, 0, 0, 3, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '16:00:00', 5, 'GUARDIÁN', 0, 0, 0, 4, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '16:00:00', 5, 'LA CONSENTIDA', 0, 0, 0, 5, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '16:00:00', 5, 'ZAFIRO', 0, 0, 0, 6, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '16:00:00', 5, 'DESTELLO', 0, 0, 0, 7, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '17:00:00', 6, 'TÍO CHUCHO', 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '17:00:00', 6, 'PALMAREJO', 0, 0, 0, 2, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '17:00:00', 6, 'ESPERANZA MÍA', 0, 0, 0, 3, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '17:00:00', 6, 'CORSARIO', 0, 0, 0, 4, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '17:00:00', 6, 'CIMARRÓN', 0, 0, 0, 5, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '17:00:00', 6, 'MARGARITEÑA', 0, 0, 0, 6, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '12:35:00', 1, 'MIDNIGHT RUNNER', 0, 0, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '12:35:00', 1, 'GOLDEN HARBOR', 0, 0, 0, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '12:35:00', 1, 'SILENT THUNDER', 0, 0, 0, 3, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '12:35:00', 1, 'CAPTAIN COURAGE', 0, 0, 0, 4, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '12:35:00', 1, 'BLUEGRASS LADY', 0, 0, 0, 5, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '12:35:00', 1, 'RIVER DANCER', 0, 0, 0, 6, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '12:35:00', 1, 'IRON DUKE', 0, 0, 0, 7, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '12:35:00', 1, 'LUCKY STRIKE', 0, 0, 0, 8, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '13:40:00', 2, 'OCEAN BREEZE', 0, 0, 0, 1, 2, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '13:40:00', 2, 'WILD CARD', 0, 0, 0, 2, 2, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '13:40:00', 2, 'STORM WARNING', 0, 0, 0, 3, 2, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '13:40:00', 2, 'DIXIE BELLE', 0, 0, 0, 4, 2, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '13:40:00', 2, 'HIGH NOON', 0, 0, 0, 5, 2, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '13:40:00', 2, 'SMOKIN JOE', 0, 0, 0, 6, 2, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '13:40:00', 2, 'TEXAS TWISTER', 0, 0, 0, 7, 2, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '14:45:00', 3, 'MAGIC MOMENT', 0, 0, 0, 1, 2, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '14:45:00', 3, 'NORTHERN STAR', 0, 0, 0, 2, 2, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '14:45:00', 3, 'RED CANYON', 0, 0, 0, 3, 2, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '14:45:00', 3, 'DESERT ROSE', 0, 0, 0, 4, 2, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '14:45:00', 3, 'SILVER BULLET', 0, 0, 0, 5, 2, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '14:45:00', 3, 'KING OF HEARTS', 0, 0, 0, 6, 2, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '14:45:00', 3, 'FAST LANE', 0, 0, 0, 7, 2, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '14:45:00', 3, 'DANCING QUEEN', 0, 0, 0, 8, 2, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '14:45:00', 3, 'PRAIRIE FIRE', 0, 0, 0, 9, 2, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '14:45:00', 3, 'GRAND SLAM', 0, 0, 0, 10, 2, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '14:45:00', 3, 'SECRET AGENT', 0, 0, 0, 11, 2, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '15:50:00', 4, 'MOONLIGHT MISS', 0, 0, 0, 1, 2, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '15:50:00', 4, 'HOT PURSUIT', 0, 0, 0, 2, 2, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '15:50:00', 4, 'BOLD FRONTIER', 0, 0, 0, 3, 2, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '15:50:00', 4, 'COPPER PENNY', 0, 0, 0, 4, 2, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '15:50:00', 4, 'EASY STREET', 0, 0, 0, 5, 2, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '15:50:00', 4, 'THUNDER BAY', 0, 0, 0, 6, 2, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '16:55:00', 5, 'GENTLE GIANT', 0, 0, 0, 1, 2, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '16:55:00', 5, 'ROYAL FLUSH', 0, 0, 0, 2, 2, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '16:55:00', 5, 'WINDY CITY', 0, 0, 0, 3, 2, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '16:55:00', 5, 'DOUBLE TROUBLE', 0, 0, 0, 4, 2, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '16:55:00', 5, 'LAST CHANCE', 0, 0, 0, 5, 2, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '16:55:00', 5, 'FIRST LIGHT', 0, 0, 0, 6, 2, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '16:55:00', 5, 'SKY PILOT', 0, 0, 0, 7, 2, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '16:55:00', 5, 'MISS LIBERTY', 0, 0, 0, 8, 2, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1),
  (NULL, CURDATE(), '16:55:00', 5, 'CROWN JEWEL', 0, 0, 0, 9, 2, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1);

-- The post times follow the moment this database is made, so that the
-- race-closing window does not close the whole day at once: race n of LA
-- RINCONADA starts 30 x n minutes after that minute, race n of GULFSTREAM
-- PARK five minutes after it; a time that would pass 23:59 is 23:59.
UPDATE carreras
SET hora = SEC_TO_TIME(LEAST(TIME_TO_SEC(CURTIME()) DIV 60 * 60
                             + (carrera * 30 + IF(id_hipodromo = 2, 5, 0)) * 60, 86340))
WHERE fecha = CURDATE() AND id_hipodromo IN (1, 2);

INSERT INTO caballos (nombre, fecha)
SELECT caballo, MIN(fecha) FROM carreras GROUP BY caballo ORDER BY MIN(id_carrera);
-- ---------------------------------------------------------------- master data: hipodromos_reglas, grupos
-- The caps of the demo racetracks' classes (1: La Rinconada; 2: Gulfstream
-- Park, Santa Anita) and two groups, one per demo centre.
INSERT INTO hipodromos_reglas
  (id_clase, clase, win, place, showj, exacta, trifecta, superfecta, pick2, pick3, pick4, pick5, pick6)
VALUES
  (1, 'NACIONAL',      5000.00, 3000.00, 2000.00, 20000.00, 50000.00, 100000.00, 10000.00, 25000.00, 50000.00, 100000.00, 200000.00),
  (2, 'INTERNACIONAL', 8000.00, 5000.00, 3000.00, 30000.00, 80000.00, 150000.00, 15000.00, 40000.00, 80000.00, 150000.00, 300000.00);

INSERT INTO grupos (id_grupo, nombre, ch, grupo, por_remate) VALUES
  (1, 'GRUPO CENTRAL',   'EL TRÉBOL',    '1', 20.00),
  (2, 'GRUPO OCCIDENTE', 'LA HERRADURA', '2', 20.00);

UPDATE centroshipicos SET id_grupo = 1 WHERE id_ch = 1;
UPDATE centroshipicos SET id_grupo = 2 WHERE id_ch = 2;

-- ---------------------------------------------------------------- auction board
-- One auction race open per racetrack: LA RINCONADA race 3 (horse 4
-- scratched) and GULFSTREAM PARK race 2. Their auction rows come with the
-- first load of each race on a board.
UPDATE carreras SET venta_rm = 0 WHERE id_hipodromo = 1 AND carrera <> 3;
UPDATE carreras SET venta_rm = 1 WHERE id_hipodromo = 2 AND carrera = 2;

-- ---------------------------------------------------------------- cashing
-- The names of the games (kept where a database has them already), and
-- yesterday's stored totals of both centres.
INSERT IGNORE INTO juegos (id_juego, juego, id_tipojuego) VALUES
  (1, 'WPS', 1), (2, 'EXACTA', 2), (3, 'TRIFECTA', 2), (4, 'SUPERFECTA', 2),
  (5, 'PICK2', 3), (6, 'PICK3', 3), (7, 'PICK4', 3), (8, 'PICK5', 3), (9, 'PICK6', 3);

INSERT INTO ventas_general (grupo, fecha, ventas, premios, saldo, monto_porpagar) VALUES
  (1, CURDATE() - INTERVAL 1 DAY, 1500.00, 600.00, 650.00, 250.00),
  (2, CURDATE() - INTERVAL 1 DAY, 900.00, 300.00, 520.00, 80.00);

-- ---------------------------------------------------------------- reports
-- What the report windows show on the demo: GULFSTREAM PARK race 1 (closed
-- at sale) has its result and dividends today (horses 3, 5, 1, 7; the
-- dividends per unit staked); a ticket of LA HERRADURA's window was
-- cancelled today and lives only in the cancel log. The balances read the
-- tickets of the demo's days.
UPDATE carreras
   SET llegada1a = 3, llegada2a = 5, llegada3a = 1, llegada4a = 7,
       div_win1a = 4.2000, div_place1a = 2.4000, div_show1a = 1.6000,
       div_place2a = 3.1000, div_show2a = 2.0500, div_show3a = 2.7500,
       div_exacta = 18.5000, div_trifecta = 96.2500, div_superfecta = 410.0000
 WHERE fecha = CURDATE() AND id_hipodromo = 2 AND carrera = 1;

INSERT INTO bitacora (numero, carrera, caballo, win, place, showj, id_usuario, id_ch, hora, fecha, estatus,
                      nu_boleto, cobrado, motivo, id_usuariointo, tipo_motivo, id_hipodromo, hora_operacion)
SELECT 0, 2, 4, 12.00, 0.00, 0.00, u.id_usuario, u.id_ch, '11:05:00', CURDATE(), 5,
       CAST(CONCAT('1', DATE_FORMAT(CURDATE(), '%m%d'), '900001') AS UNSIGNED), 0.00, 'ERROR DE DIGITACION', u.id_usuario, 'ANULADO', 1, '11:06:00'
  FROM usuarios u WHERE u.usuario = 'taquilla2';
