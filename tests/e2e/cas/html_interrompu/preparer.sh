# The page of an earlier run, which a run stopped part way must leave in place.
printf "ancienne page\n" > r.html
