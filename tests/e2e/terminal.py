#!/usr/bin/env python3
"""Runs a command on a pseudo-terminal, as a person at a terminal would see it.

Usage: terminal.py BRUT ECRAN COMMAND [ARG...]
The command's standard input, output and error are the terminal. BRUT receives every byte it
wrote, as the terminal received them (the terminal's own line discipline turns each LF into
CR LF). ECRAN receives what stays on the screen and in the scrollback once it has ended: the
bytes played as a terminal plays them (a CR goes back to the start of the line, a character
overwrites the one under the cursor, LF goes to the next line, ESC [ K erases from the cursor to
the end of the line, any other ESC [ sequence, such as the cursor shown or hidden, changes
nothing written), each line without its trailing blanks. Exits with the command's exit code (128 + N for a command ended by signal N).
"""
import os
import pty
import sys


def ecran(octets):
    lignes, ligne, colonne = [], bytearray(), 0
    i = 0
    while i < len(octets):
        octet = octets[i]
        i += 1
        if octet == 0x1B and i < len(octets) and octets[i] == ord("["):
            fin = i + 1
            while fin < len(octets) and not 0x40 <= octets[fin] <= 0x7E:
                fin += 1
            if fin < len(octets) and octets[fin] == ord("K"):
                del ligne[colonne:]
            i = fin + 1
        elif octet == 0x0D:
            colonne = 0
        elif octet == 0x0A:
            lignes.append(bytes(ligne).rstrip(b" "))
            ligne, colonne = bytearray(), 0
        else:
            if colonne < len(ligne):
                ligne[colonne] = octet
            else:
                ligne.append(octet)
            colonne += 1
    if ligne.rstrip(b" "):
        lignes.append(bytes(ligne).rstrip(b" "))
    return b"".join(l + b"\n" for l in lignes)


def main():
    brut, chemin_ecran, commande = sys.argv[1], sys.argv[2], sys.argv[3:]
    pid, maitre = pty.fork()
    if pid == 0:
        os.execvp(commande[0], commande)
    recu = bytearray()
    while True:
        try:
            morceau = os.read(maitre, 65536)
        except OSError:  # EIO: every writer of the terminal has closed it
            break
        if not morceau:
            break
        recu += morceau
    _, statut = os.waitpid(pid, 0)
    with open(brut, "wb") as f:
        f.write(recu)
    with open(chemin_ecran, "wb") as f:
        f.write(ecran(recu))
    sys.exit(os.waitstatus_to_exitcode(statut) if os.WIFEXITED(statut) else 128 + os.WTERMSIG(statut))


main()
