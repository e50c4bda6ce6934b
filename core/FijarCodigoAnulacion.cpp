/*
 * Reads an override code and hands it to GuardarCodigoAnulacion under the number 1 or 2. The
 * arguments are checked first; then the kind of input decides the path: a terminal asks twice
 * through leerOculto, anything else gives one line through leerLinea. Both paths meet at the check
 * for an empty code, which comes before the only call that stores.
 */
#include "core/FijarCodigoAnulacion.h"

#include "core/Ajustes.h"

#include <termios.h>
#include <unistd.h>

#include <optional>
#include <string>

namespace {

// One line of `entrada` without its end (LF or CR LF); nullopt at the end
// of the input.
std::optional<QString> leerLinea(FILE* entrada)
{
    std::string linea;
    // An int, so that EOF stays apart from a byte of value 255.
    int c;
    bool alguno = false;
    while ((c = fgetc(entrada)) != EOF) {
        alguno = true;
        if (c == '\n')
            break;
        linea.push_back(static_cast<char>(c));
    }
    // An empty line has set alguno and gives an empty string, not nullopt; a last line without LF
    // is returned too.
    if (!alguno)
        return std::nullopt;
    if (!linea.empty() && linea.back() == '\r')
        linea.pop_back();
    return QString::fromStdString(linea);
}

// A line typed at the terminal `entrada` with its echo off (and back on
// after, whatever happens).
std::optional<QString> leerOculto(FILE* entrada, FILE* salida, const char* pregunta)
{
    fputs(pregunta, salida);
    fflush(salida);
    const int fd = fileno(entrada);
    termios antes{};
    const bool conEco = tcgetattr(fd, &antes) == 0;
    if (conEco) {
        termios sinEco = antes;
        sinEco.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        // ECHONL still shows the Enter, so the next output starts on a new line.
        sinEco.c_lflag |= ECHONL;
        tcsetattr(fd, TCSAFLUSH, &sinEco);
    }
    const std::optional<QString> linea = leerLinea(entrada);
    if (conEco)
        tcsetattr(fd, TCSAFLUSH, &antes);
    return linea;
}

}  // namespace

int FijarCodigoAnulacion(const QStringList& argumentos, const QString& archivo, FILE* entrada, FILE* salida)
{
    const qsizetype i = argumentos.indexOf(OpcionFijarCodigoAnulacion);
    const QString numeroTexto = i >= 0 ? argumentos.value(i + 1) : QString();
    // value() is empty past the end of the list, so a missing option, a missing number and "01"
    // all end here.
    if (numeroTexto != QLatin1String("1") && numeroTexto != QLatin1String("2")) {
        fprintf(salida, "morvik: use: morvik %s 1|2 (the code is read from the standard input)\n",
                qPrintable(OpcionFijarCodigoAnulacion));
        return 2;
    }
    const int numero = numeroTexto.toInt();
    std::optional<QString> codigo;
    if (isatty(fileno(entrada))) {
        codigo = leerOculto(entrada, salida, "Override code: ");
        // Input that ends at this second prompt leaves otra as nullopt, which differs from the
        // first code and stores nothing.
        const std::optional<QString> otra = codigo ? leerOculto(entrada, salida, "Type it again: ") : std::nullopt;
        if (codigo && otra != codigo) {
            fputs("morvik: the two codes differ; nothing was stored\n", salida);
            return 1;
        }
    } else {
        codigo = leerLinea(entrada);
    }
    if (!codigo || codigo->isEmpty()) {
        fputs("morvik: no code was given; nothing was stored\n", salida);
        return 1;
    }
    const QString error = GuardarCodigoAnulacion(archivo, numero, *codigo);
    if (!error.isEmpty()) {
        fprintf(salida, "morvik: the override code %d was not stored: %s\n", numero, qPrintable(error));
        return 1;
    }
    fprintf(salida, "morvik: the override code %d is stored as a hash in %s\n", numero, qPrintable(archivo));
    return 0;
}
