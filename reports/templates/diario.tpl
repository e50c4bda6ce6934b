# Report kind 1, "REPORTE VENTAS": the daily balance per centre, read from
# the local table rpt_diario (one row per centre and day). The format is
# described in docs/architecture.md ("Report viewer and templates").
title: REPORTE VENTAS
source: rpt_diario
header: DESDE: {fecha_inicio}    HASTA: {fecha_final}
sort: ch, fecha
group: ch | SUBTOTAL {ch} | id_ch
column: CENTRO HÍPICO | ch | 2600 | left
column: FECHA | fecha | 1200 | center | date
column: VENTA | venta | 1500 | right | money
column: PREMIOS | cobrado | 1500 | right | money
column: SALDO | saldo | 1500 | right | money
column: % CENTRO | por_ch | 1250 | right | money
column: % CASA | por_casa | 1250 | right | money
total: TOTAL
parameter: Parametro1
parameter: Parametro2
