// The delay relay of the benchmarks: a TCP port on 127.0.0.1 whose connections are carried to a
// PostgreSQL server (its Unix socket, or a host and port) with each piece of data held a fixed
// time in each direction, as a network with that round trip would. It counts the round trips
// each connection's client waited for, and ends by itself.
//
// Usage: varnok_relais DESTINATION ALLER_US DUREE_S COMPTES
//   DESTINATION  the server: a Unix socket path (/tmp/x/.s.PGSQL.5432), or HOST:PORT
//   ALLER_US     the delay of each direction, in microseconds (500 for a 1 ms round trip)
//   DUREE_S      the relay ends after that many seconds whatever happens; it also ends once a
//                connection has come and gone and none has come for 10 seconds
//   COMPTES      a file that gets one line per connection ended: "allers_retours N octets_client
//                N octets_serveur N", the round trips being the client's bursts: the times it
//                sent after a silence of at least one delay (a client that waits for an answer
//                is silent a whole round trip; one that sends ahead sends its pieces back to back)
// Prints the port it listens on, on a line of its own, once it listens.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <list>
#include <string>
#include <vector>

namespace {

using horloge = std::chrono::steady_clock;

// One direction of a connection: the pieces read and not yet due, and what is due but not
// yet written.
struct sens {
  int source = -1, destination = -1;
  std::deque<std::pair<horloge::time_point, std::string>> en_route;
  std::string a_ecrire;
  bool fin_lue = false;  // the source closed: its end goes on once everything is written
  long long octets = 0;
};

struct liaison {
  sens client_serveur, serveur_client;
  long long allers_retours = 0;
  horloge::time_point dernier_envoi{};  // when the client last sent
  bool finie = false;
};

void non_bloquant(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

int connecter_destination(const std::string& destination) {
  int fd = -1;
  if (destination.find('/') != std::string::npos) {
    fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    std::snprintf(adresse.sun_path, sizeof adresse.sun_path, "%s", destination.c_str());
    if (connect(fd, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0) {
      close(fd);
      return -1;
    }
  } else {
    std::size_t deux_points = destination.rfind(':');
    std::string hote = destination.substr(0, deux_points), port = destination.substr(deux_points + 1);
    addrinfo indices{}, *adresses = nullptr;
    indices.ai_socktype = SOCK_STREAM;
    if (getaddrinfo(hote.c_str(), port.c_str(), &indices, &adresses) != 0) return -1;
    fd = socket(adresses->ai_family, SOCK_STREAM, 0);
    if (connect(fd, adresses->ai_addr, adresses->ai_addrlen) != 0) {
      close(fd);
      fd = -1;
    } else {
      int un = 1;
      setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &un, sizeof un);
    }
    freeaddrinfo(adresses);
  }
  if (fd >= 0) non_bloquant(fd);
  return fd;
}

// Reads what the source has, to be due `aller` later; notes its end once it is closed or failed.
void lire(sens& s, std::chrono::microseconds aller) {
  char zone[65536];
  for (;;) {
    ssize_t lus = read(s.source, zone, sizeof zone);
    if (lus > 0) {
      s.en_route.emplace_back(horloge::now() + aller, std::string(zone, static_cast<std::size_t>(lus)));
      s.octets += lus;
      continue;
    }
    if (lus < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (lus < 0 && errno == EINTR) continue;
    s.fin_lue = true;
    return;
  }
}

// Moves what is due to the destination's buffer and writes what it takes. False when the
// destination failed.
bool avancer(sens& s, horloge::time_point maintenant) {
  while (!s.en_route.empty() && s.en_route.front().first <= maintenant) {
    s.a_ecrire += s.en_route.front().second;
    s.en_route.pop_front();
  }
  while (!s.a_ecrire.empty()) {
    ssize_t ecrits = write(s.destination, s.a_ecrire.data(), s.a_ecrire.size());
    if (ecrits > 0) {
      s.a_ecrire.erase(0, static_cast<std::size_t>(ecrits));
      continue;
    }
    if (ecrits < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return true;
    return false;
  }
  return true;
}

bool vide(const sens& s) { return s.en_route.empty() && s.a_ecrire.empty(); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: varnok_relais DESTINATION ALLER_US DUREE_S COMPTES\n");
    return 2;
  }
  std::string destination = argv[1];
  std::chrono::microseconds aller(std::atol(argv[2]));
  horloge::time_point fin = horloge::now() + std::chrono::seconds(std::atol(argv[3]));
  std::string comptes = argv[4];
  // A side that has gone while its last bytes are carried fails the write, not the relay.
  std::signal(SIGPIPE, SIG_IGN);

  int ecoute = socket(AF_INET, SOCK_STREAM, 0);
  int un = 1;
  setsockopt(ecoute, SOL_SOCKET, SO_REUSEADDR, &un, sizeof un);
  sockaddr_in adresse{};
  adresse.sin_family = AF_INET;
  adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // 127.0.0.1 only
  socklen_t longueur = sizeof adresse;
  if (bind(ecoute, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0 || listen(ecoute, 16) != 0 ||
      getsockname(ecoute, reinterpret_cast<sockaddr*>(&adresse), &longueur) != 0) {
    std::perror("varnok_relais");
    return 1;
  }
  non_bloquant(ecoute);
  std::printf("%d\n", ntohs(adresse.sin_port));
  std::fflush(stdout);

  std::list<liaison> liaisons;
  bool une_venue = false;
  horloge::time_point derniere_activite = horloge::now();
  while (horloge::now() < fin) {
    if (une_venue && liaisons.empty() && horloge::now() - derniere_activite > std::chrono::seconds(10)) break;
    std::vector<pollfd> attentes{{ecoute, POLLIN, 0}};
    horloge::time_point prochaine = fin;
    for (liaison& l : liaisons) {
      for (sens* s : {&l.client_serveur, &l.serveur_client}) {
        short evenements = s->fin_lue ? 0 : POLLIN;
        attentes.push_back({s->source, evenements, 0});
        if (!s->a_ecrire.empty()) attentes.push_back({s->destination, POLLOUT, 0});
        if (!s->en_route.empty() && s->en_route.front().first < prochaine) prochaine = s->en_route.front().first;
      }
    }
    auto reste = std::chrono::duration_cast<std::chrono::nanoseconds>(prochaine - horloge::now());
    if (reste.count() < 0) reste = std::chrono::nanoseconds(0);
    timespec delai{static_cast<time_t>(reste.count() / 1000000000), static_cast<long>(reste.count() % 1000000000)};
    if (ppoll(attentes.data(), attentes.size(), &delai, nullptr) < 0 && errno != EINTR) break;

    if ((attentes[0].revents & POLLIN) != 0) {
      int client;
      while ((client = accept(ecoute, nullptr, nullptr)) >= 0) {
        int serveur = connecter_destination(destination);
        if (serveur < 0) {
          close(client);
          continue;
        }
        non_bloquant(client);
        setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &un, sizeof un);
        liaison& l = liaisons.emplace_back();
        l.client_serveur.source = l.serveur_client.destination = client;
        l.client_serveur.destination = l.serveur_client.source = serveur;
        une_venue = true;
      }
    }
    horloge::time_point maintenant = horloge::now();
    for (liaison& l : liaisons) {
      long long avant_client = l.client_serveur.octets, avant_serveur = l.serveur_client.octets;
      if (!l.client_serveur.fin_lue) lire(l.client_serveur, aller);
      if (!l.serveur_client.fin_lue) lire(l.serveur_client, aller);
      if (l.client_serveur.octets > avant_client) {
        if (l.allers_retours == 0 || maintenant - l.dernier_envoi >= aller) ++l.allers_retours;
        l.dernier_envoi = maintenant;
      }
      bool ecrit = avancer(l.client_serveur, maintenant) && avancer(l.serveur_client, maintenant);
      // A side that closed ends the connection once what it sent has been carried.
      bool ferme = (l.client_serveur.fin_lue && vide(l.client_serveur)) || (l.serveur_client.fin_lue && vide(l.serveur_client));
      if (!ecrit || ferme) l.finie = true;
      if (l.client_serveur.octets != avant_client || l.serveur_client.octets != avant_serveur) derniere_activite = maintenant;
    }
    for (auto l = liaisons.begin(); l != liaisons.end();) {
      if (!l->finie) {
        ++l;
        continue;
      }
      if (std::FILE* f = std::fopen(comptes.c_str(), "a")) {
        std::fprintf(f, "allers_retours %lld octets_client %lld octets_serveur %lld\n", l->allers_retours,
                     l->client_serveur.octets, l->serveur_client.octets);
        std::fclose(f);
      }
      close(l->client_serveur.source);
      close(l->client_serveur.destination);
      l = liaisons.erase(l);
      derniere_activite = horloge::now();
    }
  }
  return 0;
}
