# The page of an earlier run, which this one replaces.
printf "ancienne page\n" > r.html
