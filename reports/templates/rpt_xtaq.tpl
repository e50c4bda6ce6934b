# Report kind 2, "REPORTE RESULTADOS TAQUILLA": the balance per window of
# one centre and date, read from the local table rpt_resultadostaqs. The
# format is described in docs/architecture.md ("Report viewer and
# templates").
title: REPORTE RESULTADOS TAQUILLA
source: rpt_resultadostaqs
header: HÍPICO: {ch}
header: FECHA: {fecha}
column: TAQUILLA | taquilla | 2000 | left
column: VENTA | venta | 1700 | right | money
column: PREMIOS | monto_cobrado | 1700 | right | money
column: POR PAGAR | monto_porpagar | 1700 | right | money
column: SALDO | saldo | 1700 | right | money
column: MONTO CAJA | monto_caja | 1700 | right | money
total: Total:
parameter: Parametro1
parameter: Parametro2
