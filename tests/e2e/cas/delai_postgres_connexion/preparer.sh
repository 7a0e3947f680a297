# A server that never answers: a socket of this case listens, and nothing ever reads from it.
# The connection string points at its port, with no limit of its own.
perl -MIO::Socket::INET -e '
  my $s = IO::Socket::INET->new(Listen => 1, LocalAddr => "127.0.0.1", LocalPort => 0) or die;
  open(my $f, ">", "port.tmp") or die; print $f $s->sockport, "\n"; close $f; rename "port.tmp", "port";
  sleep 60;' > /dev/null 2>&1 < /dev/null &
echo $! > ecoute.pid
for attente in $(seq 200); do [ -s port ] && break; sleep 0.05; done
[ -s port ] || exit 1
cat > varnok.ini <<FIN
[config]
client=ACME
application=Facturation
titre_global=Recette des limites
connexion_BDD=varnok/@postgresql://127.0.0.1:$(cat port)/base
delai_connexion=1
FIN
date +%s.%N > debut
